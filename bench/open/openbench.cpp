#include "bench/support/storegenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {
constexpr double megabyte = 1024.0 * 1024.0;

// From starting a new process to its store being open, as a user launching the application
// waits for it: the process starts cold, so every page of the loaded records is touched for
// the first time. Also reports the whole process's resident size before and after the open.
void BM_OpenInFreshProcess(benchmark::State &state)
{
    const QString store = StoreGenerator::generatedFile(int(state.range(0)));
    const QString probe = QCoreApplication::applicationDirPath() + u"/open_probe"_s;
    double before = 0;
    double after = 0;
    for (auto _ : state) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(probe, { store });
        QByteArray line;
        while (!line.startsWith("ready") && (process.canReadLine() || process.waitForReadyRead(30'000)))
            line = process.readLine();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        process.waitForFinished();
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() != 3 || process.exitCode() != 0) {
            state.SkipWithError(("open_probe failed: " + process.readAllStandardError()).constData());
            return;
        }
        state.SetIterationTime(seconds);
        before = fields[1].toDouble() / megabyte;
        after = fields[2].toDouble() / megabyte;
    }
    state.counters["residentBeforeMB"] = before;
    state.counters["residentAfterMB"] = after;
    state.counters["storeMB"] = after - before;
}
} // namespace

BENCHMARK(BM_OpenInFreshProcess)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
