#pragma once

#include <QElapsedTimer>
#include <QString>

#include <benchmark/benchmark.h>

#include <utility>

namespace tervix {

// One view of the program timed beside the same query run with the SQLite C API, in the same
// benchmark iteration: the benchmark's own time is the view's (manual time, so set-up and
// clean-up around it do not count) and the counters give the raw query's time, the ratio and,
// where asked, the growth of the peak resident memory. Every sample is also kept for the table
// of medians printed at the end of the run (printTable).
//     ViewTiming timing(state, "Caixa: dia com saldos", "< 100 ms, ≤ 1,5×");
//     for (auto _ : state) {
//         timing.raw([&] { … });
//         timing.view([&] { … });
//     }
class ViewTiming
{
public:
    ViewTiming(benchmark::State& state, QString view, QString target);
    ~ViewTiming();
    ViewTiming(const ViewTiming&) = delete;
    ViewTiming& operator=(const ViewTiming&) = delete;

    template <class F> void raw(F&& f) { m_raw += record(time(std::forward<F>(f)), false); }
    // Times the view; its time is the iteration's time.
    template <class F> void view(F&& f)
    {
        const double s = time(std::forward<F>(f));
        m_state.SetIterationTime(s);
        m_view += record(s, true);
    }
    // The view again, with the growth of the peak resident set while it runs.
    template <class F> void viewWithMemory(F&& f)
    {
        const qint64 before = startPeak();
        view(std::forward<F>(f));
        recordPeakGrowth(peakResident() - before);
    }

    // The process's resident set now, in bytes; starts counting the peak from here.
    static qint64 startPeak();
    // The peak resident set since startPeak() (VmHWM), in bytes.
    static qint64 peakResident();

private:
    template <class F> static double time(F&& f)
    {
        QElapsedTimer timer;
        timer.start();
        f();
        return double(timer.nsecsElapsed()) / 1e9;
    }
    double record(double seconds, bool view);
    void recordPeakGrowth(qint64 bytes);

    benchmark::State& m_state;
    QString m_name;
    double m_view = 0;
    double m_raw = 0;
    qint64 m_peakGrowth = -1;
};

// Prints the medians of every view timed in this run: view, its time, the raw query's, the ratio,
// the peak memory growth and the target.
void printTable();

// The whole main of a benchmark program without windows: Qt's core, the cases run, the table.
int runCoreBenchmarks(int argc, char** argv);

} // namespace tervix
