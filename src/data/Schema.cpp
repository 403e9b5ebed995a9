#include "data/Schema.h"

#include "data/TextCollation.h"

namespace tervix {

const FieldDef* TableDef::field(const QString& n) const
{
    for (const auto& f : fields)
        if (f.name.compare(n, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const TableDef* FileDef::table(const QString& n) const
{
    for (const auto& t : tables)
        if (t.name.compare(n, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

namespace schema {

QString bareName(const QString& name)
{
    QString n = name.trimmed();
    while (n.startsWith(u'\\') || n.startsWith(u'/'))
        n.remove(0, 1);
    return n;
}

const FileDef* findFile(const QString& name)
{
    const QString bare = bareName(name);
    for (const auto& f : dataFiles())
        if (f.name.compare(bare, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QString quoted(const QString& identifier)
{
    QString q = identifier;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QStringList rebuildKeptSql(const TableDef& t)
{
    if (t.fill.isEmpty())
        return {};
    return {QStringLiteral("DELETE FROM %1").arg(quoted(t.name)), t.fill};
}

QString columnSql(const FieldDef& f)
{
    const QString n = quoted(f.name);
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Code:
        return n + QStringLiteral(" TEXT NOT NULL DEFAULT ''");
    case FieldType::AutoId:
        return n + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldType::Integer:
    case FieldType::Decimal:
        return n + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Folded:
    case FieldType::SortKey:
        return n + QStringLiteral(" TEXT");
    }
    return n;
}

QString createTableSql(const TableDef& t)
{
    QStringList cols;
    for (const auto& f : t.fields)
        cols << columnSql(f);
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
        .arg(quoted(t.name), cols.join(QStringLiteral(", ")));
}

QString createIndexSql(const TableDef& t, const QStringList& fields)
{
    QStringList cols;
    for (const QString& f : fields)
        cols << quoted(f);
    const QString name = QStringLiteral("ix_%1_%2").arg(t.name, fields.join(u'_'));
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(quoted(name), quoted(t.name), cols.join(QStringLiteral(", ")));
}

QString createPartialIndexSql(const TableDef& t, const PartialIndex& index)
{
    QStringList cols;
    for (const QString& f : index.fields)
        cols << quoted(f);
    const QString name = QStringLiteral("ix_%1_%2_%3").arg(t.name, index.fields.join(u'_'), index.name);
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3) WHERE %4")
        .arg(quoted(name), quoted(t.name), cols.join(QStringLiteral(", ")), index.condition);
}

QString longerThanWidth(const FieldDef& field)
{
    return QStringLiteral("length(%1) > %2").arg(quoted(field.name)).arg(field.width);
}

QString createLongCodeIndexSql(const TableDef& t, const FieldDef& field)
{
    const QString name = QStringLiteral("ix_%1_%2_over%3").arg(t.name, field.name).arg(field.width);
    const QString f = quoted(field.name);
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (length(%3), %3) WHERE %4")
        .arg(quoted(name), quoted(t.name), f, longerThanWidth(field));
}

bool isCopy(const FieldDef& field)
{
    return field.type == FieldType::Folded || field.type == FieldType::SortKey;
}

QString copyOf(const FieldDef& field, QStringView source)
{
    return field.type == FieldType::SortKey ? text::sortKey(source) : text::folded(source);
}

} // namespace schema
} // namespace tervix
