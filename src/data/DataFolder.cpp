#include "data/DataFolder.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

namespace tervix {

DataFolder::DataFolder(const QString& path) : m_path(QDir(path).absolutePath())
{
    if (!QDir(m_path).exists()) {
        QDir().mkpath(m_path);
        // The salon's data (users, clients, money) is for the salon's own login only.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

QString DataFolder::defaultPath()
{
    return QDir::homePath() + QStringLiteral("/.local/share/tervix");
}

QString DataFolder::filePath(const QString& name) const
{
    const QString bare = schema::bareName(name);
    QDir dir(m_path);
    // A name with folders ("fotos/x.jpg") keeps its folders; only the last part is looked up.
    const qsizetype slash = bare.lastIndexOf(u'/');
    const QString sub = slash >= 0 ? bare.left(slash) : QString();
    const QString leaf = slash >= 0 ? bare.mid(slash + 1) : bare;
    QDir where(sub.isEmpty() ? m_path : dir.filePath(sub));
    if (where.exists(leaf))
        return where.filePath(leaf);
    const auto entries = where.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& e : entries)
        if (e.compare(leaf, Qt::CaseInsensitive) == 0)
            return where.filePath(e);
    if (const FileDef* def = schema::findFile(leaf); def && sub.isEmpty())
        return where.filePath(def->name);
    return where.filePath(leaf);
}

QString DataFolder::photosPath() const
{
    return filePath(QStringLiteral("fotos"));
}

QStringList DataFolder::prepare()
{
    QStringList failures;
    for (const auto& def : schema::dataFiles()) {
        try {
            prepareFile(def.name);
        } catch (const DataError& e) {
            failures << e.message();
        }
    }
    return failures;
}

void DataFolder::prepareFile(const QString& name) const
{
    const FileDef* def = schema::findFile(name);
    if (!def)
        return;
    if (m_prepared.contains(def->name) && QFile::exists(filePath(def->name)))
        return;
    m_prepared.insert(def->name);
    const QString path = filePath(def->name);
    const bool created = !QFile::exists(path);
    try {
        DataFile file(*this, def->name, false);
        if (created)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        for (const auto& table : def->tables) {
            file.exec(schema::createTableSql(table));
            // Complete a file made by an earlier version: add the fields it lacks.
            QSqlQuery info =
                file.query(QStringLiteral("PRAGMA table_info(%1)").arg(schema::quoted(table.name)));
            QSet<QString> have;
            while (info.next())
                have.insert(info.value(1).toString().toLower());
            info.finish();
            for (const auto& field : table.fields) {
                if (have.contains(field.name.toLower()) || field.type == FieldType::AutoId)
                    continue;
                file.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                              .arg(schema::quoted(table.name), schema::columnSql(field)));
            }
            for (const auto& field : table.fields) {
                if (field.type != FieldType::Code) {
                    // A field that is no longer a record's own code (the lines of one stock
                    // movement share theirs) loses the unique index an earlier version gave it.
                    file.exec(
                        QStringLiteral("DROP INDEX IF EXISTS %1")
                            .arg(schema::quoted(QStringLiteral("ux_%1_%2").arg(table.name, field.name))));
                    continue;
                }
                const QString index = QStringLiteral("ux_%1_%2").arg(table.name, field.name);
                try {
                    file.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                                  .arg(schema::quoted(index), schema::quoted(table.name),
                                       schema::quoted(field.name)));
                } catch (const DataError&) {
                    // Codes repeated by an old file: the rows stay as they are and every new
                    // save still checks the code before it writes.
                    qWarning("Códigos repetidos em %s.%s: índice único não criado", qPrintable(def->name),
                             qPrintable(table.name));
                }
            }
            for (const QStringList& index : table.indexes)
                file.exec(schema::createIndexSql(table, index));
        }
    } catch (...) {
        m_prepared.remove(def->name);
        throw;
    }
}

} // namespace tervix
