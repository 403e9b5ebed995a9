#include "data/DataFolder.h"

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/RefusedValues.h"
#include "data/Schema.h"
#include "data/TextCollation.h"
#include "data/Transaction.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

#include <algorithm>
#include <limits>
#include <optional>

namespace tervix {

namespace {

// Gives the rows that lack it (written by an earlier version or by another tool) the folded copy
// of their name. Called before the table's indexes are made: a file that has just gained the copy
// is read once from end to end, and a file whose copies are in place costs one look-up in the
// copy's index. With `every`, each row's copy is compared with its name and made again where it
// differs: the trigger that empties a copy when another program changes the name alone was
// missing (a folder of an earlier version, a tool that rebuilt the table), so a name may have
// changed meanwhile. Years of rows are done in batches, each committed, so a start cut short keeps
// what it did and the next one goes on.
void fillFoldedCopies(DataFile& file, const TableDef& table, const FieldDef& field, bool every)
{
    constexpr int Batch = 20000;
    const QString t = schema::quoted(table.name);
    const QString copy = schema::quoted(field.name);
    const QString select =
        QStringLiteral("SELECT rowid, %1, %3 FROM %2 WHERE %4rowid > ? ORDER BY rowid LIMIT %5")
            .arg(schema::quoted(field.source), t, copy,
                 every ? QString() : QStringLiteral("%1 IS NULL AND ").arg(copy))
            .arg(Batch);
    qint64 after = std::numeric_limits<qint64>::min();
    for (;;) {
        QList<std::pair<qint64, QString>> rows;
        bool read = false;
        {
            Rows q = file.query(select, {after});
            while (q.next()) {
                read = true;
                after = q.value(0).toLongLong();
                const QString made = schema::copyOf(field, q.value(1).toString());
                if (q.value(2).isNull() || q.value(2).toString() != made)
                    rows.append({after, made});
            }
        }
        if (!read)
            return;
        if (rows.isEmpty())
            continue;
        Transaction transaction(file);
        // One statement prepared once for the whole batch.
        QSqlQuery update(file.database());
        if (!update.prepare(
                QStringLiteral("UPDATE %1 SET %2 = COALESCE(?, '') WHERE rowid = ?").arg(t, copy)))
            throw DataError(QStringLiteral("Erro ao gravar o arquivo de dados %1.").arg(file.fileName()),
                            update.lastError().text());
        for (const auto& [rowid, name] : rows) {
            update.addBindValue(name);
            update.addBindValue(rowid);
            if (!update.exec())
                throw DataError(QStringLiteral("Erro ao gravar o arquivo de dados %1.").arg(file.fileName()),
                                update.lastError().text());
        }
        update.finish();
        transaction.commit();
    }
}

// What a kept table's check answers (see TableDef::check).
constexpr int KeptAgree = 1;
constexpr int KeptMarked = 2;

// What a file holds of its schema at the opening: its triggers with their texts, its tables and
// indexes, its mark and the version of its schema, read in one look at sqlite_master. What is
// already as this version makes it is left untouched.
struct StoredSchema
{
    QHash<QString, QString> triggers;
    QSet<QString> tables;
    QSet<QString> indexes;
    int userVersion = 0;
    qint64 schemaVersion = 0;

    // Whether the file holds the trigger with this version's text.
    bool holds(const TriggerDef& t) const
    {
        const auto it = triggers.constFind(t.name);
        return it != triggers.cend() && it.value() == t.sql;
    }
};

StoredSchema readSchema(DataFile& file)
{
    StoredSchema stored;
    auto q = file.query(QStringLiteral(
        "SELECT type, name, sql FROM sqlite_master WHERE type IN ('trigger', 'table', 'index') "
        "UNION ALL SELECT 'user_version', NULL, user_version FROM pragma_user_version "
        "UNION ALL SELECT 'schema_version', NULL, schema_version FROM pragma_schema_version"));
    while (q.next()) {
        const QString type = q.value(0).toString();
        if (type == QLatin1String("trigger"))
            stored.triggers.insert(q.value(1).toString(), q.value(2).toString());
        else if (type == QLatin1String("table"))
            stored.tables.insert(q.value(1).toString());
        else if (type == QLatin1String("index"))
            stored.indexes.insert(q.value(1).toString());
        else if (type == QLatin1String("user_version"))
            stored.userVersion = q.value(2).toInt();
        else
            stored.schemaVersion = q.value(2).toLongLong();
    }
    q.finish();
    return stored;
}

// A trigger this version does not make (an earlier version's, or another tool's) goes first, so
// that nothing but the file's own triggers runs while it is completed.
void dropForeignTriggers(DataFile& file, const FileDef& def, StoredSchema& stored)
{
    QSet<QString> ours;
    for (const TriggerDef& t : schema::triggersOf(def))
        ours.insert(t.name);
    for (auto it = stored.triggers.begin(); it != stored.triggers.end();) {
        if (ours.contains(it.key())) {
            ++it;
            continue;
        }
        file.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(schema::quoted(it.key())));
        it = stored.triggers.erase(it);
    }
}

// Whether a table of kept totals must be emptied and added up again before anything else is made:
// it is missing, its book lost a trigger (another tool rebuilt the book) or holds one of another
// text (an earlier version's), or it lost its unique index (which the triggers need, and without
// which another program may have repeated its rows).
bool keptTableAltered(const TableDef& table, const StoredSchema& stored)
{
    return !table.setup.isEmpty() &&
           (!stored.tables.contains(table.name) || !stored.indexes.contains(table.keyIndex) ||
            !std::all_of(table.triggers.cbegin(), table.triggers.cend(),
                         [&stored](const TriggerDef& t) { return stored.holds(t); }));
}

// A file made by an earlier version gets the fields it lacks.
void completeFields(DataFile& file, const TableDef& table)
{
    Rows info = file.query(QStringLiteral("PRAGMA table_info(%1)").arg(schema::quoted(table.name)));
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
}

// The unique index of each code, and none on a field that is no longer a code.
void makeCodeIndexes(DataFile& file, const FileDef& def, const TableDef& table, QSet<QString>& indexes)
{
    for (const auto& field : table.fields) {
        const QString index = QStringLiteral("ux_%1_%2").arg(table.name, field.name);
        if (field.type != FieldType::Code) {
            // A field that is no longer a record's own code (the lines of one stock movement share
            // theirs) loses the unique index an earlier version gave it; the key of kept totals is
            // no code's and stays.
            if (indexes.contains(index) && index != table.keyIndex) {
                file.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(schema::quoted(index)));
                indexes.remove(index);
            }
            continue;
        }
        try {
            file.exec(
                QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                    .arg(schema::quoted(index), schema::quoted(table.name), schema::quoted(field.name)));
        } catch (const DataError&) {
            // Codes repeated by an old file: the rows stay as they are and every new save still
            // checks the code before it writes.
            qWarning("Códigos repetidos em %s.%s: índice único não criado", qPrintable(def.name),
                     qPrintable(table.name));
        }
    }
}

// The table's plain, partial and long-code indexes (IF NOT EXISTS).
void makeIndexes(DataFile& file, const TableDef& table)
{
    for (const QStringList& index : table.indexes)
        file.exec(schema::createIndexSql(table, index));
    for (const PartialIndex& index : table.partialIndexes)
        file.exec(schema::createPartialIndexSql(table, index));
    for (const auto& field : table.fields)
        if (field.width > 0)
            file.exec(schema::createLongCodeIndexSql(table, field));
}

// The table's triggers (its kept totals', the guard of its decimals: schema::guardSql, the keepers
// of its copies of names), given back when a tool dropped them or made again when they are of
// another text. True when a trigger that holds its amounts was so: the table may hold what it let in.
bool makeTriggers(DataFile& file, const FileDef& def, const TableDef& table, StoredSchema& stored)
{
    const QList<TriggerDef> copies = schema::copyTriggers(table);
    bool amounts = false;
    for (const TriggerDef& t : schema::triggersOf(def, table)) {
        if (stored.holds(t))
            continue;
        if (stored.triggers.contains(t.name))
            file.exec(QStringLiteral("DROP TRIGGER %1").arg(schema::quoted(t.name)));
        file.exec(t.sql);
        stored.triggers.insert(t.name, t.sql);
        amounts = amounts || !std::any_of(copies.cbegin(), copies.cend(),
                                          [&t](const TriggerDef& c) { return c.name == t.name; });
    }
    return amounts;
}

// The kept totals emptied and added up again from their book, as one unit.
void addUpAgain(DataFile& file, const TableDef& table)
{
    Transaction rebuilding(file);
    for (const QString& statement : schema::rebuildKeptSql(table))
        file.exec(statement);
    rebuilding.commit();
}

// A table of kept totals checked against its book (TableDef::check) and added up again when
// another program changed it. True when the totals mark a row of the book that cannot be added
// up: the file is then read for the values its guards refuse.
bool checkKeptTotals(DataFile& file, const TableDef& table)
{
    const int state = file.scalar(table.check).toInt();
    if (state == KeptAgree)
        return false;
    // The totals already mark such a row, and it is still there: they are left as they are.
    if (state == KeptMarked && file.scalar(table.unsummable).isValid())
        return true;
    // Another tool replaced rows of the book behind the triggers' back, or wrote the totals by
    // hand: they are added up again from the book as it stands.
    addUpAgain(file, table);
    return file.scalar(table.check).toInt() == KeptMarked;
}

// One table made or completed: its fields, the copies of names, indexes and triggers, and its kept
// totals checked. True when the file is to be read for the values its guards refuse.
bool prepareTable(DataFile& file, const FileDef& def, const TableDef& table, StoredSchema& stored,
                  bool created)
{
    // A table of kept totals is made, given its triggers and filled from the rows already there as
    // one unit, so no row is ever added up twice or missed. One found altered is emptied and added
    // up again with its index and triggers made again, as one unit too: whatever was written
    // meanwhile is in its book alone.
    std::optional<Transaction> keeping;
    if (!created && keptTableAltered(table, stored))
        keeping.emplace(file);
    file.exec(schema::createTableSql(table));
    completeFields(file, table);
    const QList<TriggerDef> copies = schema::copyTriggers(table);
    const bool unkept = !created && !std::all_of(copies.cbegin(), copies.cend(),
                                                 [&stored](const TriggerDef& t) { return stored.holds(t); });
    for (const auto& field : table.fields)
        if (schema::isCopy(field))
            fillFoldedCopies(file, table, field, unkept);
    makeCodeIndexes(file, def, table, stored.indexes);
    makeIndexes(file, table);
    // A kept table added up again gets its key after it is emptied (see rebuildKeptSql).
    if (!keeping)
        for (const QString& statement : table.setup)
            file.exec(statement);
    const bool guarded = !schema::guardedFields(def, table).isEmpty();
    bool lookForRefused = makeTriggers(file, def, table, stored) && guarded && !created;
    if (keeping) {
        for (const QString& statement : schema::rebuildKeptSql(table))
            file.exec(statement);
        keeping->commit();
        if (!table.check.isEmpty() && file.scalar(table.check).toInt() == KeptMarked)
            lookForRefused = true;
    } else if (!created && !table.check.isEmpty() && checkKeptTotals(file, table)) {
        lookForRefused = true;
    }
    return lookForRefused;
}

// What the salon is told of data files that were missing from a folder holding the others: they
// were made new and empty, and a backup should take their place before the day is written into
// them.
QString missingFiles(const QString& folder, const QStringList& names)
{
    if (names.size() == 1)
        return QStringLiteral(
                   "O arquivo de dados %1 não estava na pasta do programa (%2) e foi criado vazio. Se ele "
                   "tinha dados (foi apagado, movido ou levado por um programa de sincronização), feche o "
                   "programa agora e coloque no lugar dele a cópia do último backup antes de gravar qualquer "
                   "coisa: o que for gravado no arquivo novo se perde quando o backup for restaurado.")
            .arg(names.first(), folder);
    const QString list =
        names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + names.last();
    return QStringLiteral(
               "Os arquivos de dados %1 não estavam na pasta do programa (%2) e foram criados vazios. "
               "Se eles tinham dados (foram apagados, movidos ou levados por um programa de "
               "sincronização), feche o programa agora e coloque no lugar deles as cópias do último "
               "backup antes de gravar qualquer coisa: o que for gravado nos arquivos novos se perde "
               "quando o backup for restaurado.")
        .arg(list, folder);
}

} // namespace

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
    m_told.clear();
    // A report's scratch file holds nothing of the salon's: made again without a word.
    bool held = false;
    QStringList made;
    for (const auto& def : schema::dataFiles()) {
        const bool existed = def.reportBuffer || QFile::exists(filePath(def.name));
        held = held || (existed && !def.reportBuffer);
        try {
            prepareFile(def.name);
            if (!existed)
                made << def.name;
        } catch (const DataError& e) {
            failures << e.message();
        }
    }
    QStringList told;
    if (held && !made.isEmpty())
        told << missingFiles(QDir::toNativeSeparators(m_path), made);
    return told + failures + m_told;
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
        DataFile file(*this, def->name, DataFile::Missing::Made);
        if (created)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        StoredSchema stored = created ? StoredSchema{} : readSchema(file);
        dropForeignTriggers(file, *def, stored);
        // A file with the mark of values its guards refuse is read for them at every start; one
        // without it only when its guards were missing or of another text at the opening, or when
        // another program changed its schema since the program last left it (it may have dropped
        // the guards and made them again as they were): the only ways such a value gets in.
        const bool remembers = refusedvalues::remembersSchema(*def);
        bool lookForRefused =
            (stored.userVersion & refusedvalues::Mark) != 0 ||
            (remembers && !created && !refusedvalues::remembers(stored.userVersion, stored.schemaVersion));
        // A new file gets its tables and indexes in one transaction: one sync of the disk for the
        // file instead of one per statement (the first start makes some fifty files).
        std::optional<Transaction> creating;
        if (created)
            creating.emplace(file);
        for (const auto& table : def->tables)
            lookForRefused = prepareTable(file, *def, table, stored, created) || lookForRefused;
        const auto schemaVersion = [&file] {
            return file.scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
        };
        // A file made now remembers its schema as made, in the same transaction.
        if (creating) {
            if (remembers)
                file.exec(QStringLiteral("PRAGMA user_version = %1")
                              .arg(refusedvalues::withSchema(0, schemaVersion())));
            creating->commit();
            return;
        }
        int wanted = stored.userVersion;
        if (lookForRefused)
            wanted = readForRefused(file, *def, wanted);
        // The schema as this opening leaves it is remembered, so that the next start tells another
        // program's change of it from none. Written only when it changed: a start that finds every
        // file as it left it writes none.
        if (remembers)
            wanted = refusedvalues::withSchema(wanted, schemaVersion());
        if (wanted != stored.userVersion)
            file.exec(QStringLiteral("PRAGMA user_version = %1").arg(wanted));
    } catch (...) {
        m_prepared.remove(def->name);
        throw;
    }
}

int DataFolder::readForRefused(DataFile& file, const FileDef& def, int userVersion) const
{
    qsizetype more = 0;
    const QList<RefusedValue> found = refusedvalues::find(file, def, &more);
    m_told << refusedvalues::toldAtStart(def.name, found, more);
    // Kept totals that added such a value up as a figure (whatever let it in) are added up again,
    // so that the period that holds it is marked instead.
    if (!found.isEmpty())
        for (const auto& table : def.tables)
            if (!table.check.isEmpty() && file.scalar(table.check).toInt() == KeptAgree &&
                file.scalar(table.unsummable).isValid())
                addUpAgain(file, table);
    // Marked while such values are there, so the next start reads the file again even with its
    // guards in place; unmarked once they are all mended.
    return found.isEmpty() ? userVersion & ~refusedvalues::Mark : userVersion | refusedvalues::Mark;
}

} // namespace tervix
