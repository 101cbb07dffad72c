/*
 * Lets a benchmark measure in fresh processes: one function runs a program and splits its output
 * at spaces, the other reduces the runs' values to one.
 */
#include "bench/support/childrun.h"

#include <QProcess>
#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

std::optional<QList<QByteArray>> runAsChild(const char *program, const char *variable, const QStringList &arguments)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), u"1"_s);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromLocal8Bit(program), arguments);
    if (!child.waitForFinished(120'000) || child.exitCode() != 0) {
        std::fprintf(stderr, "a run of %s failed\n", program);
        return std::nullopt;
    }
    return child.readAllStandardOutput().trimmed().split(' ');
}

double medianOf(QList<double> values)
{
    std::ranges::sort(values);
    // An even number of values gives the upper of the two middle ones: of 1, 2, 3 and 4, index 2
    // holds 3. No values give 0.
    return values.isEmpty() ? 0 : values[values.size() / 2];
}
