/*
 * Collects the times and memory growth that ViewTiming measures and turns them into benchmark
 * counters and a table of medians. A sample goes two ways: into the object's own totals, which its
 * destructor writes out as counters of the running case, and into a table shared by the whole
 * process under the view's name. printTable() reads that shared table, so it has to run after the
 * cases.
 */
#include "ViewTiming.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <map>

namespace tervix {

namespace {

struct Samples
{
    int order = 0;
    QString target;
    QList<double> view;
    QList<double> raw;
    QList<qint64> peakGrowth;
};

std::map<QString, Samples>& table()
{
    static std::map<QString, Samples> samples;
    return samples;
}

// The list is a copy, so sorting leaves the samples as they were. With 1, 2, 3 and 10 the two
// middle values give 2.5; whole-number types drop the half.
template <class T> T median(QList<T> values)
{
    if (values.isEmpty())
        return T();
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A field of /proc/self/status in bytes ("VmHWM:     12345 kB"); -1 when it cannot be read.
qint64 statusField(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon keeps a name from matching a longer one that begins with it. From "VmHWM: 12345
    // kB" the loop takes 12345 and returns 12641280.
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Pads before the conversion to UTF-8, so an accented letter counts as one character; a printf
// width would count its bytes. Longer text is not cut.
QByteArray cell(const QString& text, int width)
{
    return text.leftJustified(width).toUtf8();
}

} // namespace

// Google Benchmark may call a case several times while it settles the number of iterations, and
// each call makes a new object; the first one fixes the view's place and target.
ViewTiming::ViewTiming(benchmark::State& state, QString view, QString target)
    : m_state(state), m_name(std::move(view))
{
    Samples& s = table()[m_name];
    if (s.target.isEmpty()) {
        s.order = int(table().size());
        s.target = std::move(target);
    }
}

// The sums are in seconds: an m_raw of 0.5 over 100 iterations gives a raw_ms of 5. A case that
// failed or ran no iteration gets no counters.
ViewTiming::~ViewTiming()
{
    const double n = double(m_state.iterations());
    if (n <= 0 || m_state.error_occurred())
        return;
    m_state.counters["raw_ms"] = m_raw / n * 1e3;
    m_state.counters["ratio"] = m_raw > 0 ? m_view / m_raw : 0;
    if (m_peakGrowth >= 0)
        m_state.counters["peak_MB"] = double(m_peakGrowth) / (1024 * 1024);
}

double ViewTiming::record(double seconds, bool view)
{
    (view ? table()[m_name].view : table()[m_name].raw) << seconds;
    return seconds;
}

void ViewTiming::recordPeakGrowth(qint64 bytes)
{
    // The table shows the median of these, the counter the largest.
    table()[m_name].peakGrowth << bytes;
    m_peakGrowth = std::max(m_peakGrowth, bytes);
}

qint64 ViewTiming::startPeak()
{
    // Writing 5 to clear_refs starts the peak (VmHWM) again from the present resident set.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Where the file cannot be opened, the peak goes on from earlier work and the growth may
    // include it.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    return statusField("VmRSS");
}

qint64 ViewTiming::peakResident()
{
    return statusField("VmHWM");
}

void printTable()
{
    if (table().empty())
        return;
    QList<std::pair<QString, const Samples*>> rows;
    for (const auto& [name, samples] : table())
        rows << std::pair<QString, const Samples*>{name, &samples};
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.second->order < b.second->order; });
    // Under 10 ms two decimals are shown, from there on one: 3.45 but 12.3.
    const auto ms = [](double s) { return QString::number(s * 1e3, 'f', s < 0.01 ? 2 : 1); };
    std::printf("\nMedians of this run (view beside the same query with the SQLite C API):\n\n");
    std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", cell(QStringLiteral("view"), 42).constData(),
                cell(QStringLiteral("ms"), 9).constData(), cell(QStringLiteral("raw ms"), 9).constData(),
                cell(QStringLiteral("ratio"), 7).constData(), cell(QStringLiteral("peak MB"), 7).constData(),
                cell(QStringLiteral("n"), 4).constData(), cell(QStringLiteral("target"), 24).constData());
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", QByteArray(44, '-').constData(), QByteArray(11, '-').constData(),
                QByteArray(11, '-').constData(), QByteArray(9, '-').constData(),
                QByteArray(9, '-').constData(), QByteArray(6, '-').constData(),
                QByteArray(26, '-').constData());
    for (const auto& [name, s] : rows) {
        // The ratio is taken between the two medians, so it can differ from the counter, which
        // divides the sums.
        const double view = median(s->view);
        const double raw = median(s->raw);
        const QString peak = s->peakGrowth.isEmpty()
                                 ? QString()
                                 : QString::number(double(median(s->peakGrowth)) / (1024 * 1024), 'f', 0);
        std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", cell(name, 42).constData(),
                    cell(ms(view), 9).constData(), cell(ms(raw), 9).constData(),
                    cell(raw > 0 ? QString::number(view / raw, 'f', 1) + u'x' : QString(), 7).constData(),
                    cell(peak, 7).constData(), cell(QString::number(s->view.size()), 4).constData(),
                    cell(s->target, 24).constData());
    }
    std::fflush(stdout);
}

int runCoreBenchmarks(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printTable();
    benchmark::Shutdown();
    return 0;
}

} // namespace tervix
