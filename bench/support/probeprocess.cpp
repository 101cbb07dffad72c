/*
 * Starts the probe, skips its output up to the "ready" line, and takes the time there, before
 * waiting for the exit, so that shutting down is not counted.
 */
#include "bench/support/probeprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

using namespace Qt::StringLiterals;

std::optional<ProbeRun> runProbe(benchmark::State &state, const QString &name, const QStringList &arguments,
                                 qsizetype fieldCount)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationDirPath() + u'/' + name, arguments);
    QByteArray line;
    // The 60 s limit applies to each wait for output, not to the whole run.
    while (!line.startsWith("ready") && (process.canReadLine() || process.waitForReadyRead(60'000)))
        line = process.readLine();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    process.waitForFinished();
    QList<QByteArray> fields = line.trimmed().split(' ');
    // "ready" is itself a field: with `fieldCount` 2, "ready 12 34" splits into the 3 expected.
    if (fields.size() != fieldCount + 1 || process.exitCode() != 0) {
        state.SkipWithError((name.toUtf8() + " failed: " + process.readAllStandardError()).constData());
        return std::nullopt;
    }
    fields.removeFirst();
    return ProbeRun { fields, seconds };
}
