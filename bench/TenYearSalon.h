#pragma once

#include "SalonGenerator.h"

#include "data/DataFolder.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace tervix {

// How the ten-year salon of the view benchmarks is made and where it is kept.
struct SalonOptions
{
    QString folder; // where the salon is kept; empty: the user's cache folder (see TenYearSalon)
    quint32 seed = 20261217;
    SalonSize size;
    QDate lastDay = QDate(2025, 12, 31);

    // The defaults, changed by the environment variables TERVIX_SALON_DIR, TERVIX_SALON_SEED,
    // TERVIX_SALON_SCALE, TERVIX_SALON_CLIENTS … and then by the flags --salon-dir=, --seed=,
    // --scale=, --clients= … (see usage()), which are taken out of argv. A value that is not a
    // number throws std::invalid_argument.
    static SalonOptions fromArguments(int& argc, char** argv);
    static QString usage();

    // Everything that decides the generated files: options, generator version and the fields of
    // every data file (a new field needs a new salon; new indexes are made by prepare()).
    QString fingerprint() const;
};

// The ten-year salon, generated once and kept between runs: it is generated again only when it
// is missing or was made with other options, another generator or other fields. Generating it
// takes a minute or two (in a memory folder, then copied where it is kept).
class TenYearSalon
{
public:
    // Opens the kept salon, generating it first when needed, and prepares the folder as the
    // program does at start (so indexes declared since are created on the kept files). Reports
    // what it does on stderr. Throws std::runtime_error when a folder named by the user holds
    // other files than a generated salon's.
    static std::unique_ptr<TenYearSalon> open(const SalonOptions& options);

    DataFolder& folder() { return *m_folder; }
    const SalonFacts& facts() const { return m_facts; }
    QString path() const { return m_folder->path(); }
    QString filePath(const QString& dataFile) const { return m_folder->filePath(dataFile); }

private:
    TenYearSalon(const QString& path, SalonFacts facts);

    std::unique_ptr<DataFolder> m_folder;
    SalonFacts m_facts;
};

// The start of a benchmark program: the salon's flags, then Google Benchmark's own, taken out of
// argv. Returns the exit status when they are wrong (the usage printed on stderr), else nothing;
// `listOnly` tells that only the list of cases is asked, so no salon is needed.
std::optional<int> startBenchmarks(int& argc, char** argv, SalonOptions& options, bool& listOnly);

// The whole main of a benchmark program that shows windows over the ten-year salon: the offscreen
// platform (quiet about every window it shows), the flags, the salon opened (windowSalon()) unless
// only the list of cases is asked, the cases run and the table of medians printed.
int runWindowBenchmarks(int argc, char** argv);
// The salon runWindowBenchmarks() opened, for its cases.
TenYearSalon& windowSalon();

} // namespace tervix
