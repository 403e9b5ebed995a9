/*
 * Generates a salon of benchmark data from a seed and a set of sizes, keeps it on disk between
 * runs, and drives the benchmark programs that use it. The options are boiled down to a
 * fingerprint; open() compares it with the one stamped in the folder and either reuses the files
 * or generates them in a staging folder, copies them and writes the stamp. runWindowBenchmarks()
 * reads the flags, opens the salon into g_windowSalon and only then runs the cases, which reach it
 * through windowSalon().
 */
#include "TenYearSalon.h"

#include "ViewTiming.h"

#include "data/DataError.h"
#include "data/Schema.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace tervix {

namespace {

// Raised whenever the generator writes other rows for the same options.
constexpr int GeneratorVersion = 4;
const QString StampFile = QStringLiteral("salon.ini");

struct SizeOption
{
    const char* flag; // --clients=
    const char* env;  // TERVIX_SALON_CLIENTS
    int SalonSize::*member;
};

// apply(), usage() and fingerprint() all walk this table, so a new row is at once a flag, a line
// of help and a part of the fingerprint. The fingerprint joins the numbers in this order without
// their names, so a row added here also makes a kept salon count as outdated.
const SizeOption SizeOptions[] = {
    {"clients", "CLIENTS", &SalonSize::clients},
    {"sale-lines", "SALE_LINES", &SalonSize::saleLines},
    {"tickets", "TICKETS", &SalonSize::tickets},
    {"cash-entries", "CASH_ENTRIES", &SalonSize::cashEntries},
    {"receivables", "RECEIVABLES", &SalonSize::receivables},
    {"card-sales", "CARD_SALES", &SalonSize::cardSales},
    {"professionals", "PROFESSIONALS", &SalonSize::professionals},
    {"services", "SERVICES", &SalonSize::services},
    {"products", "PRODUCTS", &SalonSize::products},
    {"suppliers", "SUPPLIERS", &SalonSize::suppliers},
    {"stock-movements", "STOCK_MOVEMENTS", &SalonSize::stockMovements},
    {"appointments", "APPOINTMENTS", &SalonSize::appointments},
    {"reminders", "REMINDERS", &SalonSize::reminders},
    {"payables", "PAYABLES", &SalonSize::payables},
    {"vouchers", "VOUCHERS", &SalonSize::vouchers},
    {"bank-accounts", "BANK_ACCOUNTS", &SalonSize::bankAccounts},
    {"bank-movements", "BANK_MOVEMENTS", &SalonSize::bankMovements},
    {"email-subjects", "EMAIL_SUBJECTS", &SalonSize::emailSubjects},
};

// The facts kept in the stamp beside the salon, by name.
struct TextFact
{
    const char* name;
    QString SalonFacts::*member;
};
struct DateFact
{
    const char* name;
    QDate SalonFacts::*member;
};
// The names are keys in the stamp and are not part of the fingerprint. A fact added or renamed
// here is read as empty from a salon already kept, unless GeneratorVersion is raised with it.
const TextFact TextFacts[] = {
    {"salonName", &SalonFacts::salonName},
    {"regularClient", &SalonFacts::regularClient},
    {"busyProfessional", &SalonFacts::busyProfessional},
    {"bankAccount", &SalonFacts::bankAccount},
    {"openReceivable", &SalonFacts::openReceivable},
    {"openPayable", &SalonFacts::openPayable},
    {"ticketClient", &SalonFacts::ticketClient},
    {"lastTicket", &SalonFacts::lastTicket},
    {"administrator", &SalonFacts::administrator},
};
const DateFact DateFacts[] = {
    {"firstDay", &SalonFacts::firstDay},
    {"lastDay", &SalonFacts::lastDay},
    {"busyMonth", &SalonFacts::busyMonth},
    {"busyDay", &SalonFacts::busyDay},
};

// Reads back what writeFacts() stored. A missing key throws nothing: it gives an empty text, an
// invalid date or, for bankYear, 0.
SalonFacts readFacts(QSettings& stamp)
{
    SalonFacts f;
    for (const TextFact& t : TextFacts)
        f.*t.member = stamp.value(QLatin1String(t.name)).toString();
    for (const DateFact& d : DateFacts)
        f.*d.member = QDate::fromString(stamp.value(QLatin1String(d.name)).toString(), Qt::ISODate);
    f.bankYear = stamp.value(QStringLiteral("bankYear")).toInt();
    return f;
}

void writeFacts(QSettings& stamp, const SalonFacts& f)
{
    for (const TextFact& t : TextFacts)
        stamp.setValue(QLatin1String(t.name), f.*t.member);
    for (const DateFact& d : DateFacts)
        stamp.setValue(QLatin1String(d.name), (f.*d.member).toString(Qt::ISODate));
    stamp.setValue(QStringLiteral("bankYear"), f.bankYear);
}

// Zero passes, but a minus sign or trailing letters do not: "0" gives 0, while "-5" and "12k"
// throw. The name serves only the message.
qint64 number(const QString& text, const QString& name)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || n < 0)
        throw std::invalid_argument(QStringLiteral("%1: not a number: %2").arg(name, text).toStdString());
    return n;
}

double factor(const QString& text, const QString& name)
{
    bool ok = false;
    const double f = text.toDouble(&ok);
    if (!ok || f <= 0)
        throw std::invalid_argument(
            QStringLiteral("%1: not a positive number: %2").arg(name, text).toStdString());
    return f;
}

// Applies one named setting, from the environment or a flag; false when the name is not one of ours.
bool apply(SalonOptions& o, const QString& name, const QString& value)
{
    if (name == QLatin1String("salon-dir")) {
        o.folder = value;
        return true;
    }
    if (name == QLatin1String("seed")) {
        o.seed = quint32(number(value, name));
        return true;
    }
    if (name == QLatin1String("ticket-lines")) {
        o.size.ticketLines = number(value, name) != 0;
        return true;
    }
    // Multiplies the sizes as they stand at this moment, so the result depends on what was applied
    // before. The fraction is dropped and at least 1 is kept: 18 at 0.25 gives 4, and 3 at 0.25
    // gives 0 and so 1.
    if (name == QLatin1String("scale")) {
        const double f = factor(value, name);
        for (const SizeOption& s : SizeOptions)
            o.size.*s.member = std::max(1, int(o.size.*s.member * f));
        return true;
    }
    for (const SizeOption& s : SizeOptions)
        if (name == QLatin1String(s.flag)) {
            o.size.*s.member = int(number(value, name));
            return true;
        }
    return false;
}

// The flag "sale-lines" becomes TERVIX_SALON_SALE_LINES.
QString envName(const QString& flag)
{
    return QStringLiteral("TERVIX_SALON_") + QString(flag).replace(u'-', u'_').toUpper();
}

// Hashes the file and table names and the name, type and width of each field, in the order they
// are declared, so moving a field counts as a change too. A field of type 2 and width 40 adds its
// name followed by " 2 40,".
QString schemaFingerprint()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const FileDef& file : schema::dataFiles())
        for (const TableDef& table : file.tables) {
            // Kept totals are added up from the books when the salon is opened.
            if (!table.setup.isEmpty())
                continue;
            hash.addData(QStringLiteral("%1/%2:").arg(file.name, table.name).toUtf8());
            for (const FieldDef& field : table.fields)
                hash.addData(QStringLiteral("%1 %2 %3,")
                                 .arg(field.name)
                                 .arg(int(field.type))
                                 .arg(field.width)
                                 .toUtf8());
        }
    return QString::fromLatin1(hash.result().toHex().left(12));
}

void say(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
}

// Keeps the relative paths, hidden files included: from/a/b goes to to/a/b. QFile::copy refuses a
// target that exists, so the destination must not hold these files already. The first failure
// stops the walk and leaves what was copied until then.
bool copyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(source, target)) {
            return false;
        }
    }
    return true;
}

} // namespace

// The flags act on what the environment left: with TERVIX_SALON_CLIENTS=1000, --scale=0.5 gives
// 500 clients, and --clients=300 beside it gives 300, wherever it stands on the command line.
SalonOptions SalonOptions::fromArguments(int& argc, char** argv)
{
    SalonOptions o;
    // The scale first, so that a size named beside it wins.
    QStringList names = {QStringLiteral("scale"), QStringLiteral("salon-dir"), QStringLiteral("seed"),
                         QStringLiteral("ticket-lines")};
    for (const SizeOption& s : SizeOptions)
        names << QString::fromLatin1(s.flag);
    for (const QString& name : names) {
        // An unset variable and an empty one both come back empty and change nothing.
        const QByteArray value = qgetenv(envName(name).toLatin1().constData());
        if (!value.isEmpty())
            apply(o, name, QString::fromLocal8Bit(value));
    }
    // Two passes over argv: the first takes only the scale, the second the other names. Arguments
    // that are not ours move down over the gaps in their order, and argv[0] stays, as kept starts
    // at 1.
    for (const bool scale : {true, false}) {
        int kept = 1;
        for (int i = 1; i < argc; ++i) {
            const QString arg = QString::fromLocal8Bit(argv[i]);
            // In "--clients=300" the equals sign is at 9, so the name is the 7 characters from 2.
            // "--=x", with the sign at 2, has no name and stays in argv.
            const qsizetype eq = arg.indexOf(u'=');
            const QString name =
                arg.startsWith(QLatin1String("--")) && eq > 2 ? arg.mid(2, eq - 2) : QString();
            if (!name.isEmpty() && (name == QLatin1String("scale")) == scale &&
                apply(o, name, arg.mid(eq + 1)))
                continue;
            argv[kept++] = argv[i];
        }
        argc = kept;
    }
    return o;
}

QString SalonOptions::usage()
{
    QStringList flags = {QStringLiteral("--salon-dir=DIR"), QStringLiteral("--seed=N"),
                         QStringLiteral("--scale=F"), QStringLiteral("--ticket-lines=0|1")};
    for (const SizeOption& s : SizeOptions)
        flags << QStringLiteral("--%1=N").arg(QString::fromLatin1(s.flag));
    return QStringLiteral("Salon options (or the environment variables TERVIX_SALON_DIR, TERVIX_SALON_SEED, "
                          "TERVIX_SALON_SCALE, TERVIX_SALON_CLIENTS …):\n  ") +
           flags.join(QStringLiteral("\n  "));
}

// With the defaults it starts "v4-20261217-2025-12-31-". The folder is left out, so a salon moved
// elsewhere with its stamp is still recognised.
QString SalonOptions::fingerprint() const
{
    QStringList parts{QStringLiteral("v%1").arg(GeneratorVersion), QString::number(seed),
                      lastDay.toString(Qt::ISODate), QString::number(size.ticketLines)};
    for (const SizeOption& s : SizeOptions)
        parts << QString::number(size.*s.member);
    parts << schemaFingerprint();
    return parts.join(u'-');
}

// Only makes the DataFolder; open() has to call prepare() on it before handing the salon out.
TenYearSalon::TenYearSalon(const QString& path, SalonFacts facts)
    : m_folder(std::make_unique<DataFolder>(path)), m_facts(std::move(facts))
{
}

std::unique_ptr<TenYearSalon> TenYearSalon::open(const SalonOptions& options)
{
    const QString fingerprint = options.fingerprint();
    QString path = options.folder;
    // The default folder's name comes from the fingerprint, so salons of different options lie
    // side by side. A folder named by the user holds one salon, and other options there replace
    // it.
    if (path.isEmpty())
        path = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
               QStringLiteral("/tervix-bench/salon-") +
               QString::fromLatin1(
                   QCryptographicHash::hash(fingerprint.toUtf8(), QCryptographicHash::Sha1).toHex().left(10));
    path = QDir(path).absolutePath();
    const QString stampPath = path + u'/' + StampFile;

    if (QFile::exists(stampPath)) {
        QSettings stamp(stampPath, QSettings::IniFormat);
        if (stamp.value(QStringLiteral("fingerprint")).toString() == fingerprint) {
            say(QStringLiteral("Salon: %1 (kept)").arg(path));
            // The constructor is private, out of reach of std::make_unique.
            std::unique_ptr<TenYearSalon> salon(new TenYearSalon(path, readFacts(stamp)));
            QElapsedTimer timer;
            timer.start();
            salon->folder().prepare();
            if (timer.elapsed() > 1000)
                say(QStringLiteral("Salon prepared (new fields or indexes) in %1 s")
                        .arg(timer.elapsed() / 1000.0));
            return salon;
        }
    }
    // Only a folder this program generated (or an empty one) is emptied and written again.
    const QDir dir(path);
    if (dir.exists() && !QFile::exists(stampPath) &&
        !dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        throw std::runtime_error(
            QStringLiteral("%1 is not empty and holds no generated salon: name another folder")
                .arg(path)
                .toStdString());

    say(QStringLiteral("Generating the ten-year salon (once; it is kept in %1)…").arg(path));
    QElapsedTimer timer;
    timer.start();
    // The generator writes here and the finished files are copied afterwards; QTemporaryDir
    // removes its folder when open() returns or throws.
    QTemporaryDir staging(SalonGenerator::stagingRoot() + QStringLiteral("/tervix-salon-XXXXXX"));
    if (!staging.isValid())
        throw std::runtime_error("no temporary folder for the salon");
    SalonFacts facts;
    {
        // Ends with this block, so the DataFolder that wrote the files is gone before they are
        // copied.
        DataFolder folder(staging.path());
        folder.prepare();
        try {
            facts = SalonGenerator(folder, options.seed).addTenYears(options.size, options.lastDay);
        } catch (const DataError& e) {
            throw std::runtime_error((e.message() + u' ' + e.detail()).toStdString());
        }
    }
    say(QStringLiteral("Generated in %1 s").arg(timer.elapsed() / 1000.0));
    // Removes the folder itself with its contents; copyTree() makes it again, and QFile::copy then
    // meets no file of the earlier salon.
    if (dir.exists() && !QDir(path).removeRecursively())
        throw std::runtime_error(QStringLiteral("cannot empty %1").arg(path).toStdString());
    if (!copyTree(staging.path(), path))
        throw std::runtime_error(QStringLiteral("cannot copy the salon to %1").arg(path).toStdString());
    {
        // Written last: a copy cut short leaves no stamp and is generated again.
        QSettings stamp(stampPath, QSettings::IniFormat);
        stamp.setValue(QStringLiteral("fingerprint"), fingerprint);
        writeFacts(stamp, facts);
        stamp.sync();
    }
    say(QStringLiteral("Salon ready in %1 s: %2").arg(timer.elapsed() / 1000.0).arg(path));
    std::unique_ptr<TenYearSalon> salon(new TenYearSalon(path, facts));
    salon->folder().prepare();
    return salon;
}

// The order matters: the salon's flags have to leave argv first, or Google Benchmark would report
// them as unrecognized. Wrong arguments of either kind give status 2.
std::optional<int> startBenchmarks(int& argc, char** argv, SalonOptions& options, bool& listOnly)
{
    try {
        options = SalonOptions::fromArguments(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n%s\n", e.what(), qPrintable(SalonOptions::usage()));
        return 2;
    }
    // Looked for before Initialize(), which takes the flags it knows out of argv.
    listOnly = false;
    for (int i = 1; i < argc; ++i)
        listOnly = listOnly || QByteArray(argv[i]).startsWith("--benchmark_list_tests");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        std::fprintf(stderr, "%s\n", qPrintable(SalonOptions::usage()));
        return 2;
    }
    return std::nullopt;
}

namespace {

// The handler in place before quietOffscreen(), for the messages that are let through; null until
// runWindowBenchmarks() sets it.
QtMessageHandler g_defaultHandler = nullptr;

// The offscreen platform warns of every window shown; the rest is let through.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    if (g_defaultHandler)
        g_defaultHandler(type, context, message);
}

} // namespace

namespace {
std::unique_ptr<TenYearSalon> g_windowSalon;
} // namespace

// To be called from the body of a case, not while cases are registered: the salon is opened only
// after that, and not at all when just the list is asked.
TenYearSalon& windowSalon()
{
    return *g_windowSalon;
}

// Returns 2 for wrong arguments, 1 when the salon cannot be opened and 0 after a run or a listing.
int runWindowBenchmarks(int argc, char** argv)
{
    SalonOptions options;
    // Qt reads this variable while QApplication is constructed, so it has to be set before; a
    // platform already chosen is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    bool listOnly = false;
    if (const auto wrong = startBenchmarks(argc, argv, options, listOnly))
        return *wrong;
    if (!listOnly) {
        try {
            g_windowSalon = TenYearSalon::open(options);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    printTable();
    benchmark::Shutdown();
    return 0;
}

} // namespace tervix
