/*
 * Builds the SQL text of the data files from their declarations: tables, indexes, guard triggers
 * and the triggers over copied names. Nothing is run here; the functions return strings or
 * pointers into the declarations. triggersOf() gathers a table's own triggers, then its guards,
 * then those of its copies. The refusal texts make a round trip: guardCases() writes them into the
 * triggers, the engine hands them back as error text, and guardRefusal() recognises them by their
 * wording.
 */
#include "data/Schema.h"

#include "data/FixedPoint.h"
#include "data/TextCollation.h"

namespace tervix {

// The pointer is into this table's own list, so it holds only while the TableDef lives and its
// fields are not changed.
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

// Strips outer blanks, then leading slashes only: a slash further inside stays part of the name
// that findFile() compares.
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
    // The order matters: a unique index cannot be made over repeated rows, so the table is emptied
    // before setup, and the rows are added up last.
    return QStringList{QStringLiteral("DELETE FROM %1").arg(quoted(t.name))} + t.setup + QStringList{t.fill};
}

// Columns with a default take '' or 0 when an insert leaves them out, and refuse an explicit NULL;
// for dates, times and copies NULL is the empty state. A code's column carries no uniqueness of
// its own here.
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

// IF NOT EXISTS looks at the name alone: an index of the same name over other columns stays as it
// is. Fields A and B of table T give ix_T_A_B.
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

// Length comes before the text because digits of unequal length sort wrongly as text: "99999"
// sorts after "100000", yet is the smaller number. With width 4, "9999" stays out of the index and
// "10000" is in it.
QString createLongCodeIndexSql(const TableDef& t, const FieldDef& field)
{
    const QString name = QStringLiteral("ix_%1_%2_over%3").arg(t.name, field.name).arg(field.width);
    const QString f = quoted(field.name);
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (length(%3), %3) WHERE %4")
        .arg(quoted(name), quoted(t.name), f, longerThanWidth(field));
}

namespace {

QString literal(const QString& text)
{
    QString q = text;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

QString invalidPrefix()
{
    return QStringLiteral("Valor inválido no campo ");
}

} // namespace

// The pointers are into table.fields, so the table must outlive the list. An empty list makes
// guardNames() and guardSql() return nothing, which keeps the two in step for triggersOf().
QList<const FieldDef*> guardedFields(const FileDef& file, const TableDef& table)
{
    QList<const FieldDef*> out;
    if (file.reportBuffer || !table.fill.isEmpty())
        return out;
    for (const FieldDef& f : table.fields)
        if (f.type == FieldType::Decimal)
            out << &f;
    return out;
}

QString invalidValue(const QString& fileName, const QString& field)
{
    // guardRefusal() finds this message by invalidPrefix() and its end by the characters
    // "125000).", so a change of wording here must be made there too.
    return invalidPrefix() +
           QStringLiteral("%1 de %2: os valores são guardados como números inteiros, em décimos de "
                          "milésimo (12,50 é 125000).")
               .arg(field, fileName);
}

QStringList guardNames(const FileDef& file, const TableDef& table)
{
    if (guardedFields(file, table).isEmpty())
        return {};
    return {table.name + QStringLiteral("_amounts_insert"), table.name + QStringLiteral("_amounts_update")};
}

// A NULL passes both tests, since a comparison with NULL is not true, and is left to the column's
// NOT NULL. The bound itself is allowed on either side; only values past it are refused.
QString guardCases(const FileDef& file, const FieldDef& field, const QString& value)
{
    // The value's type first (a text compares above every integer), then the bound.
    QString cases = QStringLiteral("WHEN typeof(%1) NOT IN ('integer', 'null') THEN RAISE(ABORT, %2)")
                        .arg(value, literal(invalidValue(file.name, field.name)));
    if (!field.balance)
        cases +=
            QStringLiteral(" WHEN %1 > %2 OR %1 < -%2 THEN RAISE(ABORT, %3)")
                .arg(value, QString::number(amountlimit::largest().raw()), literal(amountlimit::tooLarge()));
    return cases;
}

QStringList guardSql(const FileDef& file, const TableDef& table)
{
    const QList<const FieldDef*> fields = guardedFields(file, table);
    if (fields.isEmpty())
        return {};
    // One statement per write, whatever the number of fields.
    QStringList cases, names;
    for (const FieldDef* f : fields) {
        names << quoted(f->name);
        cases << guardCases(file, *f, QStringLiteral("NEW.") + quoted(f->name));
    }
    // CASE stops at the first WHEN that holds, so a write with several bad values is refused for
    // the first guarded field in declaration order.
    const QString body = QStringLiteral("BEGIN SELECT CASE %1 END; END").arg(cases.join(u' '));
    const QStringList n = guardNames(file, table);
    return {QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 %3")
                .arg(quoted(n[0]), quoted(table.name), body),
            QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 %4")
                .arg(quoted(n[1]), names.join(QStringLiteral(", ")), quoted(table.name), body)};
}

QList<TriggerDef> copyTriggers(const TableDef& table)
{
    QList<TriggerDef> out;
    for (const FieldDef& copy : table.fields) {
        if (copy.type != FieldType::Folded)
            continue;
        // Every copy kept of the same name (its sort key beside its folded copy) goes with it.
        QStringList emptied;
        for (const FieldDef& f : table.fields)
            if (isCopy(f) && f.source == copy.source)
                emptied << quoted(f.name) + QStringLiteral(" = NULL");
        const QString name = QStringLiteral("%1_%2_of_%3").arg(table.name, copy.name, copy.source);
        const QString source = quoted(copy.source);
        // The name as a LIKE pattern that matches itself alone ("50%" and "ANA_PAULA" are no
        // wildcards here).
        const QString pattern =
            QStringLiteral(R"(replace(replace(replace(OLD.%1, '\', '\\'), '%', '\%'), '_', '\_'))")
                .arg(source);
        // The copies are emptied when the name changed, the folded copy did not, and more than
        // letter case differs: "Maria" to "Marta" empties them, "Maria" to "MARIA" does not.
        // COALESCE makes a LIKE with a NULL name count as no match. In the pattern the backslash
        // is escaped first, or those added before % and _ would be doubled. The update sets only
        // copies, not the source column, so it does not set this trigger off again.
        out << TriggerDef{name,
                          QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 WHEN NEW.%2 IS NOT "
                                         "OLD.%2 AND NEW.%4 IS OLD.%4 AND NOT COALESCE(NEW.%2 LIKE %5 "
                                         "ESCAPE '\\', 0) BEGIN UPDATE %3 SET %6 WHERE rowid = "
                                         "NEW.rowid; END")
                              .arg(quoted(name), source, quoted(table.name), quoted(copy.name), pattern,
                                   emptied.join(QStringLiteral(", ")))};
    }
    return out;
}

QList<TriggerDef> triggersOf(const FileDef& file, const TableDef& table)
{
    QList<TriggerDef> out = table.triggers;
    const QStringList names = guardNames(file, table);
    const QStringList statements = guardSql(file, table);
    for (qsizetype i = 0; i < names.size(); ++i)
        out << TriggerDef{names[i], statements[i]};
    if (!file.reportBuffer)
        out << copyTriggers(table);
    return out;
}

QList<TriggerDef> triggersOf(const FileDef& file)
{
    QList<TriggerDef> out;
    for (const TableDef& table : file.tables)
        out << triggersOf(file, table);
    return out;
}

std::optional<QString> guardRefusal(const QString& engineText)
{
    const QString tooLarge = amountlimit::tooLarge();
    if (engineText.startsWith(tooLarge))
        return tooLarge;
    if (engineText.startsWith(invalidPrefix())) {
        // The engine may add its own words after the message ("Unable to fetch row").
        const qsizetype end = engineText.indexOf(QStringLiteral("125000)."));
        // 8 is the length of "125000).", so the cut falls just after the full stop; without that
        // ending the whole text is returned.
        return end < 0 ? engineText : engineText.left(end + 8);
    }
    return std::nullopt;
}

bool isCopy(const FieldDef& field)
{
    return field.type == FieldType::Folded || field.type == FieldType::SortKey;
}

QString copyOf(const FieldDef& field, QStringView source)
{
    // Any type but SortKey gets the folded form, so ask isCopy() first.
    return field.type == FieldType::SortKey ? text::sortKey(source) : text::folded(source);
}

} // namespace schema
} // namespace tervix
