#include "data/FixedPoint.h"
#include "data/Schema.h"

// Every data file of the program's folder, its tables and fields. A file is created with these
// tables when missing and completed with missing tables and fields when opened. Fields keep the
// program's names; their types follow their meaning (see FieldType): amounts, quantities,
// percentages and points are Decimal (ten-thousandths), dates are Date (ISO text).
// Report buffers (Rela, TMP…) are scratch tables emptied before each report.
//
// Indexes. Each column that a view filters, joins or orders by has a plain index declared with
// its table (ix_TABLE_FIELD…; the unique code indexes ux_TABLE_FIELD come from the Code type, and
// the start drops a ux_ index on a field that is no longer a code, so a plain index never takes
// that form). They are created in an existing folder at start, and stock sqlite3 reads them.
//
// Names compared ignoring case. COLLATE CASEFOLD cannot be in the files, so no index can serve
// it; where the salon looks rows up by a client's name, the table keeps NOMEBUSCA, the name
// case-folded by text::folded() (every letter's case folded as CASEFOLD compares, accents kept:
// "José" and "JOSÉ" give "josé", "JOSE" gives "jose"), with an index. Whoever writes the name
// writes NOMEBUSCA = text::folded(name) in the same statement, and a look-up compares
// NOMEBUSCA = text::folded(typed name): two names are equal for CASEFOLD exactly when their folded
// copies are equal. Rows without the copy (NULL: written by an earlier version or another tool)
// get it when the folder is prepared at start; a name another tool changed without its copy has
// its copies emptied by the file's own trigger (schema::copyTriggers), so the next start makes
// them again.
//
// Names sorted for a list or a box (ORDER BY name COLLATE CASEFOLD). The registries that grow with
// the salon (clients, products, services, suppliers) also keep NOMEORDEM, the name's letters
// without case or accent (text::sortKey), written beside NOMEBUSCA by the same statement, with an
// index over (NOMEORDEM, NOMEBUSCA, code): ORDER BY NOMEORDEM, NOMEBUSCA is the CASEFOLD order
// ("Ângela" beside "ANGELA", "JOSE" before "JOSÉ"), read from the index without a sort, and a
// box completes a typed beginning from the NOMEBUSCA index a page at a time.

namespace tervix::schema {

namespace {

using namespace Qt::StringLiterals;

FieldDef text(const char* n)
{
    return {QString::fromLatin1(n), FieldType::Text, 0, {}};
}
FieldDef code(const char* n, int width)
{
    return {QString::fromLatin1(n), FieldType::Code, width, {}};
}
FieldDef autoId(const char* n)
{
    return {QString::fromLatin1(n), FieldType::AutoId, 0, {}};
}
FieldDef integer(const char* n)
{
    return {QString::fromLatin1(n), FieldType::Integer, 0, {}};
}
FieldDef decimal(const char* n)
{
    return {QString::fromLatin1(n), FieldType::Decimal, 0, {}};
}
// A decimal the program keeps by adding to it (see FieldDef::balance).
FieldDef balance(const char* n)
{
    return {QString::fromLatin1(n), FieldType::Decimal, 0, {}, true};
}
FieldDef date(const char* n)
{
    return {QString::fromLatin1(n), FieldType::Date, 0, {}};
}
FieldDef time(const char* n)
{
    return {QString::fromLatin1(n), FieldType::Time, 0, {}};
}
// A number that several rows share, read like a code (nextCode) but not unique.
FieldDef sharedCode(const char* n, int width)
{
    return {QString::fromLatin1(n), FieldType::Text, width, {}};
}
// The client's name case-folded, for look-ups through an index (see above).
FieldDef folded(const char* source)
{
    return {QStringLiteral("NOMEBUSCA"), FieldType::Folded, 0, QString::fromLatin1(source)};
}
// The name's sort key (see above).
FieldDef sortKey(const char* source)
{
    return {QStringLiteral("NOMEORDEM"), FieldType::SortKey, 0, QString::fromLatin1(source)};
}
// A folded copy under its own name, for a table that keeps copies of several names.
FieldDef foldedAs(const char* n, const char* source)
{
    return {QString::fromLatin1(n), FieldType::Folded, 0, QString::fromLatin1(source)};
}
TableDef table(const char* n, QList<FieldDef> fields, QList<QStringList> indexes = {},
               QList<PartialIndex> partialIndexes = {})
{
    return {QString::fromLatin1(n), std::move(fields), std::move(indexes), std::move(partialIndexes), {}, {}};
}

// Totals kept by the file (see TableDef::setup): `kept` holds, per period of a row of `book` (the
// first `length` characters of its date field `date`: "2025" a year, "2025-03" a month) and per
// value of its `keys`, the sum of its `amount` and the count of its rows (N: a period whose rows
// were all deleted is no period at all). Rows without a date are in no period.
TableDef keptTotals(const char* fileName, const char* kept, const char* period, const char* book,
                    const char* date, int length, const QStringList& keys, const char* amount,
                    const char* rowCode)
{
    const QString k = QString::fromLatin1(kept), p = QString::fromLatin1(period),
                  b = QString::fromLatin1(book), d = QString::fromLatin1(date),
                  a = QString::fromLatin1(amount);
    const QString keyList = keys.join(QStringLiteral(", "));
    const QString len = QString::number(length);
    QList<FieldDef> fields{text(period)};
    for (const QString& key : keys)
        fields << FieldDef{key, FieldType::Text, 0, {}};
    fields << decimal(amount) << integer("N") << text("SELO");
    // The row's period and keys, as NEW or OLD of a trigger.
    const auto values = [&](const QString& row) {
        QStringList v{u"substr("_s + row + u'.' + d + u", 1, "_s + len + u')'};
        for (const QString& key : keys)
            v << row + u'.' + key;
        return v;
    };
    // SELO: the seal of a kept row, its period, keys, sum and count written out whole, each text
    // after its length ("7:2025-03,6:ESCOVA,4:SERV,20000,2", so no key's comma is taken for the
    // next one's), by the book's triggers and the fill alone. A row that another program wrote or
    // changed by hand (a sum or a count altered by any amount, a row moved to another period or
    // key, two rows' keys or sums swapped, one added) has a seal that is not its own, and the
    // opening adds the table up again from the book: so a kept row is the book's figure, checked in
    // one read of the small kept table instead of the book's years of rows. printf() is SQLite's
    // own, so stock sqlite3 writes the book through these triggers too.
    const auto seal = [&](const QString& period, const QStringList& keyValues, const QString& sum,
                          const QString& count) {
        QStringList format, values;
        for (const QString& v : QStringList{period} + keyValues) {
            format << u"%d:%s"_s;
            values << u"length("_s + v + u')' << v;
        }
        format << u"%s"_s << u"%s"_s;
        values << sum << count;
        return u"printf('"_s + format.join(u',') + u"', "_s + values.join(u", "_s) + u')';
    };
    // The kept sums are added and taken with the integers' "+" and "-", which SQLite turns into a
    // REAL when the result no longer fits: the write is refused instead ("integer overflow", as
    // SUM says it), so no kept total ever holds a figure that is not its book's sum. A kept total
    // that is a REAL already (made by an earlier version) is added up again at the opening.
    const auto overflows = [&](const QString& row, const QString& sign, const QStringList& terms) {
        return u"SELECT RAISE(ABORT, 'integer overflow') WHERE EXISTS (SELECT 1 FROM "_s + k + u" WHERE "_s +
               terms.join(u" AND "_s) + u" AND typeof("_s + a + u") = 'integer' AND typeof("_s + a + sign +
               row + u'.' + a + u") <> 'integer');"_s;
    };
    const auto keyTerms = [&](const QString& row) {
        const QStringList v = values(row);
        QStringList terms{p + u" = "_s + v[0]};
        for (qsizetype i = 0; i < keys.size(); ++i)
            terms << keys[i] + u" = "_s + v[i + 1];
        return terms;
    };
    // A row whose amount the book's own guard (schema::guardSql) would refuse, should the guard be
    // gone, is refused with the guard's own words, before anything is added ("+" would add a text
    // "12,50" as 12, and a REAL would be taken for an overflow).
    const FileDef owner{QString::fromLatin1(fileName), {}};
    const FieldDef amountField{a, FieldType::Decimal, 0, {}};
    const auto add = [&](const QString& row) {
        const QStringList v = values(row);
        return u"SELECT CASE WHEN "_s + row + u'.' + d + u" IS NULL THEN NULL "_s +
               guardCases(owner, amountField, row + u'.' + a) + u" END; "_s +
               overflows(row, u" + "_s, keyTerms(row)) + u" INSERT INTO "_s + k + u" ("_s + p + u", "_s +
               keyList + u", "_s + a + u", N, SELO) SELECT "_s + v.join(u", "_s) + u", "_s + row + u'.' + a +
               u", 1, "_s + seal(v[0], v.mid(1), row + u'.' + a, u"1"_s) + u" WHERE "_s + row + u'.' + d +
               u" IS NOT NULL ON CONFLICT ("_s + p + u", "_s + keyList + u") DO UPDATE SET "_s + a +
               u" = "_s + a + u" + excluded."_s + a + u", N = N + 1, SELO = "_s +
               seal(p, keys, a + u" + excluded."_s + a, u"N + 1"_s) + u';';
    };
    const auto take = [&](const QString& row) {
        const QStringList terms = keyTerms(row);
        // A period whose last row went keeps no row of zeros: deleting a visit leaves the file
        // as it was before the visit.
        return overflows(row, u" - "_s, terms) + u" UPDATE "_s + k + u" SET "_s + a + u" = "_s + a +
               u" - "_s + row + u'.' + a + u", N = N - 1, SELO = "_s +
               seal(p, keys, a + u" - "_s + row + u'.' + a, u"N - 1"_s) + u" WHERE "_s +
               terms.join(u" AND "_s) + u"; DELETE FROM "_s + k + u" WHERE N <= 0 AND "_s +
               terms.join(u" AND "_s) + u';';
    };
    // As sqlite_master keeps them: a trigger of another text is made again at the opening.
    const auto trigger = [&](const QString& name, const QString& when, const QString& body) {
        return TriggerDef{k + u'_' + name, u"CREATE TRIGGER \""_s + k + u'_' + name + u"\" AFTER "_s + when +
                                               u" ON "_s + b + u" BEGIN "_s + body + u" END"_s};
    };
    TableDef t{k, fields, {}, {}, {}, {}};
    t.book = b;
    t.keyIndex = u"ux_"_s + k + u'_' + p;
    t.setup = {u"CREATE UNIQUE INDEX IF NOT EXISTS \""_s + t.keyIndex + u"\" ON "_s + k + u" ("_s + p +
               u", "_s + keyList + u')'};
    t.triggers = {trigger(u"insert"_s, u"INSERT"_s, add(u"NEW"_s)),
                  trigger(u"delete"_s, u"DELETE"_s, take(u"OLD"_s)),
                  trigger(u"update"_s, u"UPDATE OF "_s + d + u", "_s + keyList + u", "_s + a,
                          take(u"OLD"_s) + u' ' + add(u"NEW"_s))};
    // A row of the book that no sum of the program takes: an amount that is no integer (another
    // tool's 12.5 or "12,50") or beyond the program's bounds, which only a tool that dropped the
    // triggers can have written. Its period's total is marked instead of summed: a value no
    // reader takes for a figure (an infinite REAL, which the kept rows' "+" and "-" keep as it
    // is), so every balance over it is an error until the row is mended and the totals are added
    // up again. The bound is the largest of the program's, the amounts'.
    const QString bound = QString::number(amountlimit::largest().raw());
    const QString unsummable = u"(typeof("_s + a + u") NOT IN ('integer', 'null') OR COALESCE("_s + a +
                               u" > "_s + bound + u" OR "_s + a + u" < -"_s + bound + u", 0))"_s;
    t.fill = u"INSERT INTO "_s + k + u" ("_s + p + u", "_s + keyList + u", "_s + a + u", N, SELO) SELECT "_s +
             p + u", "_s + keyList + u", "_s + a + u", N, "_s + seal(p, keys, a, u"N"_s) +
             u" FROM (SELECT substr("_s + d + u", 1, "_s + len + u") AS "_s + p + u", "_s + keyList +
             u", CASE WHEN MAX("_s + unsummable + u") THEN 9e999 ELSE SUM(CASE WHEN NOT "_s + unsummable +
             u" THEN "_s + a + u" END) END AS "_s + a + u", COUNT(*) AS N FROM "_s + b + u" WHERE "_s + d +
             u" IS NOT NULL GROUP BY 1, "_s + keyList + u')';
    // The book's rows with a date are all its rows (counted from the pages of its smallest index,
    // without reading a row) less the few without one (through the date's index); a row whose seal
    // is not its own was written by another hand. All in one read of the kept table.
    // A kept sum that is a REAL (see above) is told apart, so it is looked at again.
    t.check = u"SELECT CASE WHEN COALESCE(SUM(N), 0) <> (SELECT COUNT(*) FROM "_s + b +
              u") - (SELECT COUNT(*) FROM "_s + b + u" WHERE "_s + d +
              u" IS NULL) OR COALESCE(SUM(SELO IS NOT "_s + seal(p, keys, a, u"N"_s) +
              u"), 0) > 0 THEN 0 WHEN COALESCE(SUM(typeof("_s + a +
              u") <> 'integer'), 0) > 0 THEN 2 ELSE 1 END FROM "_s + k;
    // The first such row of the book, if any: the amount's field, the row's code, its rowid and 1
    // when its amount is beyond the bound (0: it is no integer), looked for through the book's
    // index over date and amount (the index alone is read, not the rows), then the row read.
    t.unsummable = u"SELECT '"_s + a + u"', "_s + QString::fromLatin1(rowCode) + u", rowid, typeof("_s + a +
                   u") = 'integer' FROM "_s + b + u" WHERE rowid = (SELECT rowid FROM "_s + b + u" WHERE "_s +
                   d + u" IS NOT NULL AND "_s + unsummable + u" LIMIT 1)"_s;
    return t;
}

// A table whose lines share their code: `item` and `date` tell one line from the others.
TableDef sharedLines(TableDef t, const char* item, const char* date)
{
    t.lineItem = QString::fromLatin1(item);
    t.lineDate = QString::fromLatin1(date);
    return t;
}

FileDef file(const char* n, QList<TableDef> tables)
{
    return {QString::fromLatin1(n), std::move(tables)};
}
// A report's scratch file (see FileDef::reportBuffer).
FileDef buffer(const char* n, QList<TableDef> tables)
{
    return {QString::fromLatin1(n), std::move(tables), true};
}

// The accounts to receive and to pay are searched and reported by their issue, due and
// settlement dates, looked up by document number (a ticket's receivable) and by client or supplier.
// Both files keep one layout: NOMEBUSCA is the folded copy of the client or supplier (C6), and
// ORIGEM the posting that wrote the account ("SER:00000123"; empty on an account typed in a window),
// so that undoing a ticket removes exactly its receivables whatever their document number.
// The payables also keep DOCBUSCA, the folded copy of the document number (C3): a bill typed in is
// warned about when another one has its number in any letter case ("nf 10" and "NF 10"), while the
// receivables compare the number exactly.
//
// A search by the beginning of a client's or supplier's name reads the folded copy's index, which
// also holds the dates and amounts that the list orders by and the total adds up, so neither
// reads the accounts themselves. The open accounts (TP "A" in either case, as the cash flow reads
// them) have an index of their own over due date and amount: the cash flow's sums of what is due
// up to a day read only them, not years of settled accounts.
QList<QStringList> accountIndexes()
{
    return {{QStringLiteral("C1")},
            {QStringLiteral("C2")},
            {QStringLiteral("C11")},
            {QStringLiteral("C3")},
            {QStringLiteral("C6")},
            {QStringLiteral("NOMEBUSCA"), QStringLiteral("C11"), QStringLiteral("C2"), QStringLiteral("TP"),
             QStringLiteral("C5"), QStringLiteral("C14")}};
}

// The settlements standing in an accounts file ("< Baixar" in the search, undone by "Estorna
// baixa"). ID is the settlement's own number, given by the file and never given again (even when
// the last one is reversed or an account's code is given again), so the rows a settlement wrote
// carry it in their ORIGEM ("recbus:000002/17") and no other settlement can share them. The
// account settled names it in BAIXA while the settlement stands, and the row keeps what the
// settlement overwrote on the account (state, payment form or type, settlement date, discount,
// surcharge, amount settled) so its reversal puts it back.
TableDef settlementsTable()
{
    // CODIGO is looked up when an account's mark was lost (a tool rebuilt its table) and when the
    // account is deleted.
    return table("BAIXA",
                 {autoId("ID"), text("CODIGO"), text("TP"), text("C4"), date("C11"), decimal("C12"),
                  decimal("C13"), decimal("C14")},
                 {{"CODIGO"}});
}

// The open accounts' condition, word for word as cashflow's queries repeat it.
QList<PartialIndex> openAccountIndexes()
{
    return {{QStringLiteral("aberto"),
             {QStringLiteral("C2"), QStringLiteral("C5")},
             QStringLiteral("TP IN ('A', 'a')")}};
}

QList<FileDef> build()
{
    return {
        file("lay.Mdb", {table("lay", {text("lay")})}),
        // CHAVE: the user's look-up key, derived from the password under the salt that SAL keeps
        // for this folder (see foundation/LoginKey), so the login finds the one user whose own
        // hash (a2) it then checks; empty until the user's next login.
        file("a5us.Mdb",
             {table("a1", {text("a1"), text("a2"), text("A4"), text("A5"), text("CHAVE")}, {{"CHAVE"}}),
              table("SAL", {text("SAL")})}),
        file("backup.Mdb", {table("a1", {integer("conta"), date("data")})}),
        file("C15.Mdb",
             {table("C15", {text("NOME"), text("FONE"), text("END"), text("CIDADE"), text("CNPJ"), text("IE"),
                            text("comp"), text("x10"), text("FAX"), text("BAIRRO"), text("UF")})}),
        file("zolmaric.Mdb", {table("zolmaric", {text("a1"), text("a2"), text("ema")})}),
        file("CDSE.Mdb", {table("CDSEN", {text("CODIGO"), text("A1"), text("A2"), text("A3"), text("A21"),
                                          text("A4"), text("A19"), text("A5"), text("A6"), text("A7"),
                                          text("A20"), text("A8"), text("A9"), text("A10"), text("A11")})}),
        file("CLIENTE.Mdb",
             {table("CLIENTE",
                    {text("x1"),    code("CD", 5), text("A1"),   text("A2"),   date("A3"),  text("A4"),
                     text("A5"),    text("A6"),    text("A7"),   text("A8"),   text("A9"),  text("A10"),
                     text("A11"),   text("A12"),   text("A13"),  text("A14"),  text("A19"), text("A20"),
                     text("FOTO2"), text("FOTO3"), folded("A1"), sortKey("A1")},
                    {{"NOMEBUSCA"}, {"A19"}, {"A9"}, {"NOMEORDEM", "NOMEBUSCA", "CD"}})}),
        file("PONTO2.mdb", {table("PONTO", {text("A1"), text("A2")})}),
        file("ponto3.mdb",
             {table("PONTO", {text("NOME"), balance("PONTO"), folded("NOME")}, {{"NOMEBUSCA"}})}),
        buffer("Rela.Mdb",
               {table("Rela", {text("NOME"), text("RUA"), text("CIDADE"), text("CEP"), text("fone")})}),
        buffer("TMP51.MDB",
               {table("TMP51", {date("DI"), date("DF"), text("NOME"), text("TERVIX"), decimal("T1"),
                                decimal("T2"), integer("T3"), date("T4"), decimal("T5"), date("EM"),
                                text("SERVICO"), decimal("UNITARIO"), text("PROFI"), text("COMANDA"),
                                decimal("TOTAL"), text("PAGAMENTO")})}),
        buffer("TMP12.MDB",
               {table("A1",
                      {text("X1"), text("X2"), text("X3"), text("X8"), text("DI"), text("DF"), text("C1"),
                       text("C2"), text("C3"), text("C4"), text("T1"), text("C6"), text("C7"), text("T2"),
                       text("T3"), text("X4"), text("X5"), text("X6"), text("X7"), text("a1"), text("C5")})}),
        file("profi.mdb",
             {table("CLIENTE", {text("A1"), code("CD", 5), text("A2"), date("A3"), text("A4"), text("A5"),
                                text("A6"), text("A7"), decimal("A8"), text("A9"), text("A10"), text("A11"),
                                text("A12"), text("A13"), text("A20")})}),
        file("produ.mdb",
             {table("CLIENTE",
                    {text("A1"), code("CD", 5), decimal("des"), text("A2"), date("A3"), text("A4"),
                     text("A5"), decimal("A6"), decimal("A7"), decimal("A8"), balance("A9"), text("A10"),
                     text("A11"), text("A12"), text("A13"), folded("A1"), sortKey("A1")},
                    {{"NOMEBUSCA"}, {"NOMEORDEM", "NOMEBUSCA", "CD"}})}),
        // ORIGEM: the posting that wrote the row ("SER:00000123"; empty on rows of earlier versions),
        // so that undoing a posting removes exactly its rows. A6, the history, is compared exactly
        // (a client's received total): a plain index serves it, no folded copy. A3: a ticket's entries.
        file("Caixa.Mdb", {table("CADA",
                                 {code("CODIGO", 7), text("A6"), decimal("A5"), text("A2"), date("A1"),
                                  text("A3"), text("A4"), text("PLANO"), text("NOME"), text("ORIGEM")},
                                 {{"A1"}, {"ORIGEM"}, {"A6"}, {"A3"}, {"A1", "A2", "A5"}}),
                           // The book's amounts per year and operation, so that a balance before a
                           // period reads the whole years from here and only the rows of its first
                           // and last year (through the covering index over date, operation and
                           // amount) instead of every earlier entry.
                           keptTotals("Caixa.Mdb", "CAIXAANO", "ANO", "CADA", "A1", 4, {QStringLiteral("A2")},
                                      "A5", "CODIGO")}),
        file("Receber.mdb",
             {table("CADA", {text("C6"),     text("TP"),  date("C2"),        text("C3"),     decimal("C5"),
                             date("C1"),     text("C4"),  code("CODIGO", 6), text("C7"),     text("C8"),
                             text("C9"),     text("C10"), date("C11"),       decimal("C12"), decimal("C13"),
                             decimal("C14"), text("C15"), text("C20"),       text("C21"),    text("EMPE"),
                             text("USU"),    text("C22"), folded("C6"),      text("ORIGEM"), text("BAIXA")},
                    accountIndexes() << QStringList{QStringLiteral("NOMEBUSCA")}
                                     << QStringList{QStringLiteral("ORIGEM")},
                    openAccountIndexes()),
              settlementsTable()}),
        // PONTOS: the loyalty points the ticket's recording credited, taken back by its deletion.
        // The open tickets, a handful among years of closed ones, are listed in number order and
        // looked up by client through indexes of their own; the queries repeat TP = 'ABERTO'.
        file("FECHA.mdb",
             {table("CADA",
                    {text("A2"), date("DATA"), decimal("TOTAL"), code("CODIGO", 8), text("TP"), decimal("s"),
                     decimal("p"), folded("A2"), decimal("PONTOS")},
                    {{"DATA"}, {"NOMEBUSCA", "DATA"}},
                    {{QStringLiteral("aberto"), {QStringLiteral("CODIGO")}, QStringLiteral("TP = 'ABERTO'")},
                     {QStringLiteral("aberto"),
                      {QStringLiteral("NOMEBUSCA")},
                      QStringLiteral("TP = 'ABERTO'")}})}),
        file("regi.mdb",
             {sharedLines(
                  table("regi",
                        {date("data"), text("CLI"), text("produto"), decimal("subtot"), text("profissi"),
                         sharedCode("nr", 6), decimal("total"), text("pagamento"), decimal("quant"),
                         text("cod"), text("NRF"), decimal("vlunit"), text("NOME"), text("pcomi"),
                         decimal("tt1"), decimal("tt2"), text("memo"), text("MEMO2"), folded("CLI")},
                        {{"data"},
                         {"NOMEBUSCA", "data"},
                         {"nr"},
                         {"NRF"},
                         {"profissi", "data"},
                         {"cod", "data"},
                         {"data", "produto", "cod", "quant"},
                         {"data", "NOMEBUSCA"}}),
                  "produto", "data"),
              // The quantities sold per month, item and code (the ABC curve of a year adds twelve
              // months of these, a few thousand rows, instead of a year's hundred thousand lines).
              keptTotals("regi.mdb", "REGIMES", "MES", "regi", "data", 7,
                         {QStringLiteral("produto"), QStringLiteral("cod")}, "quant", "nr")}),
        file("FILI.mdb", {table("FILI",
                                {text("A1"), decimal("A2"), decimal("A3"), decimal("A4"), decimal("A5"),
                                 text("A6"), text("A7"), text("memo"), folded("A1"), sortKey("A1")},
                                {{"NOMEBUSCA"}, {"NOMEORDEM", "NOMEBUSCA"}})}),
        file("gru.mdb", {table("A1", {text("A1")})}), file("A10.mdb", {table("A1", {text("A1")})}),
        file("grupo.mdb", {table("A1", {text("A1")})}),
        file("pacote.mdb", {table("pacote", {text("a1"), decimal("a2"), text("a3")})}),
        file("FORNEX.Mdb",
             {table("CLI", {code("a1", 6), text("a2"),  text("a3"),  date("a4"),   text("a5"),   text("a6"),
                            text("a7"),    text("a8"),  text("a9"),  text("a10"),  text("a11"),  text("a14"),
                            text("a15"),   text("a16"), text("a17"), text("a18"),  text("a19"),  text("a20"),
                            text("a21"),   text("a24"), text("a34"), folded("a2"), sortKey("a2")},
                    {{"NOMEBUSCA"}, {"NOMEORDEM", "NOMEBUSCA", "a1"}})}),
        file("FORNE2.Mdb", {table("CLI", {text("CD"), text("A1"), text("A2"), text("A3")})}),
        file("TRAN.mdb", {table("cli", {text("a2")})}),
        // The list of recorded movements (one per header, the latest first) reads the header
        // index alone, in its order: no line is read and nothing is sorted.
        file("movi.mdb", {sharedLines(table("movi",
                                            {sharedCode("cd", 6), text("a1"), date("a2"), text("a4"),
                                             text("a5"), decimal("a6"), text("p1"), text("p2"), decimal("p3"),
                                             decimal("p4"), decimal("p5")},
                                            {{"cd"}, {"a2"}, {"a2", "cd", "a1", "a4", "a5", "a6"}}),
                                      "p1", "a2")}),
        // origem: the posting that wrote the card sale, as ORIGEM of the cash book.
        file("cartao.mdb", {table("cartao",
                                  {autoId("cd"), date("data"), text("comanda"), text("cliente"),
                                   text("cartao"), decimal("valor"), text("atendido"), text("origem")},
                                  {{"data"}, {"origem"}, {"comanda"}})}),
        buffer("Rela2.Mdb",
               {table("Rela2", {text("CODIGO"), date("A1"), time("hora"), text("A2"), text("A3"), text("A4"),
                                text("A6"), date("DI"), date("DF"), decimal("limi"), text("NOME"),
                                decimal("SALDO"), decimal("sl"), decimal("DE"), decimal("CR"), text("L")})}),
        buffer("TMP01.MDB", {table("TMP", {text("pro"), text("produto"), decimal("custo"), decimal("total"),
                                           date("data"), text("cliente"), text("ficha"),
                                           decimal("quantidade"), decimal("comi"), decimal("VLcomi")})}),
        file(
            "Pagar.mdb",
            {table("CADA",
                   {text("TP"),     date("C2"),  decimal("C5"), code("CODIGO", 6), date("C1"),
                    text("C3"),     text("C4"),  text("C6"),    text("C7"),        text("C8"),
                    text("C9"),     text("C10"), date("C11"),   decimal("C12"),    decimal("C13"),
                    decimal("C14"), text("C15"), text("C20"),   text("C21"),       text("C22"),
                    text("EMPE"),   text("USU"), folded("C6"),  text("ORIGEM"),    foldedAs("DOCBUSCA", "C3"),
                    text("BAIXA")},
                   accountIndexes() << QStringList{QStringLiteral("ORIGEM")}
                                    << QStringList{QStringLiteral("DOCBUSCA")},
                   openAccountIndexes()),
             settlementsTable()}),
        file("r3.mdb", {table("A1", {text("A1")})}), file("cp3.mdb", {table("A1", {text("A1")})}),
        file("fp.mdb", {table("A1", {text("A1")})}),
        // ID: the line's own number (largest plus one), so the line editor changes the line clicked
        // and never another open line of the same service. The lines of a ticket share its number
        // (A1) and are told apart by their service (A4) and date.
        file("TABE.mdb", {sharedLines(table("TABE",
                                            {sharedCode("A1", 8), text("A2"), time("HI"), time("HF"),
                                             decimal("VL"), text("A3"), text("A4"), decimal("QT"), text("TP"),
                                             date("DATA"), text("memo2"), integer("ID")},
                                            {{"A1"}, {"ID"}}),
                                      "A4", "DATA")}),
        file("r1.mdb", {table("A1", {text("A1")})}), file("pp1.mdb", {table("A1", {text("A1")})}),
        file("Cheque.Mdb", {table("cheque", {code("CD", 5), decimal("c1"), text("c2"), text("c3"), text("c4"),
                                             text("c5"), text("c6"), text("c7"), text("c8"), text("c9")})}),
        file("RECI.Mdb",
             {table("RECI", {code("CODIGO", 5), text("R2"),  text("R3"),  date("R4"),    text("R5"),
                             text("R6"),        text("R7"),  text("R8"),  decimal("R9"), text("R10"),
                             text("R11"),       text("R12"), text("R13"), text("R15"),   text("R16"),
                             text("R17"),       text("R18"), text("R19"), text("R20"),   text("R21")})}),
        file("SALA.Mdb", {table("sala", {text("X2")})}),
        file("CADA.Mdb", {table("CADA", {text("A1"), text("A9"), text("A11"), text("A12"), text("A13"),
                                         text("A23"), text("A24"), text("A15"), text("A34")})}),
        // The agenda reads one day (or everything) in slot order, and lists one professional's,
        // client's or service's appointments, names compared ignoring case through their folded
        // copies: PROFBUSCA (combo1), CLIBUSCA (A2) and SERVBUSCA (A1). A5 is the slot's text as
        // typed (normally "HH:mm"). The code closes the date index, so the whole book and a day
        // list in slot and code order straight from it, without a sort or a read of each row.
        file("AGENDA.Mdb", {table("AGENDA",
                                  {code("CODIGO", 7), text("A1"), text("A2"), text("A3"), text("combo1"),
                                   date("A4"), time("A5"), text("ST"), foldedAs("PROFBUSCA", "combo1"),
                                   foldedAs("CLIBUSCA", "A2"), foldedAs("SERVBUSCA", "A1")},
                                  {{"A4", "A5", "CODIGO"},
                                   {"PROFBUSCA", "A4", "A5"},
                                   {"CLIBUSCA", "A4", "A5"},
                                   {"SERVBUSCA", "A4", "A5"}})}),
        file("hora.mdb", {table("hora", {code("codigo", 6), time("hora")})}),
        file("lembra.mdb", {table("LEMBRA", {autoId("CD"), date("A4"), text("A13")}, {{"A4"}})}),
        buffer("TMP50.MDB", {table("TMP", {text("PROFI"), date("DATA"), text("DIA"), time("HORA"),
                                           text("SERVICO"), text("CLIENTE"), text("TELEFONE")})}),
        file("forne.mdb", {table("A1", {text("A1")})}), file("cp2.mdb", {table("A1", {text("A1")})}),
        buffer("TMP4x.MDB", {table("tmp", {decimal("A1"), text("A2"), text("A3")})}),
        file("vale.mdb", {table("vale", {text("profi"), decimal("valor"), text("a1"), text("a2"),
                                         decimal("a3"), date("a4")})}),
        file("Bancos.Mdb",
             {table("Bancos",
                    {code("CODIGO", 4), text("B2"),  text("B3"),    text("B4"),  text("B5"),  text("B6"),
                     decimal("B7"),     text("B8"),  text("B9"),    text("B10"), text("B11"), text("B12"),
                     text("B13"),       text("B14"), text("B15"),   text("B16"), text("B17"), text("B18"),
                     text("B19"),       date("B20"), decimal("B21")},
                    // B2: the account's look-up key (not a secret), stored in upper case.
                    {{"B2"}})}),
        file("Ban.Mdb", {table("BAN",
                               {code("CODIGO", 7), text("E1"), text("E2"), text("E3"), text("E4"), date("D1"),
                                text("D2"), text("D3"), date("D4"), decimal("D5"), text("D20"), text("D6"),
                                decimal("D7")},
                               // A statement lists one account's movements of a period by
                               // operation or due date.
                               {{"E1", "D1"}, {"E1", "D4"}})}),
        buffer("Rela5.Mdb",
               {table("Rela2", {text("CODIGO"), text("E2"), text("E3"), text("E4"), date("D1"), text("D2"),
                                text("D3"), date("D4"), text("DOC"), text("NOME"), text("D6"), decimal("D12"),
                                decimal("CC"), decimal("DD"), decimal("LIMI"), decimal("SL"), decimal("D10"),
                                decimal("D11"), date("DI"), date("DF"),
                                // the row's tax and the boxes DÉBITOS and CRÉDITOS, so the printout
                                // shows every total of the statement window
                                decimal("D7"), decimal("D8"), decimal("D9")})}),
        file("ema1.MDB",
             {table("ema1", {text("A1"), text("A2"), text("A3"), text("A4"), text("A5"), text("A6")})}),
        file("email.Mdb", {table("EMAIL", {text("A1"), text("A2")})})

    };
}

} // namespace

const QList<FileDef>& dataFiles()
{
    static const QList<FileDef> files = build();
    return files;
}

} // namespace tervix::schema
