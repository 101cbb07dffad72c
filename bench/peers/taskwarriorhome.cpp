/*
 * Gives Taskwarrior a temporary home and runs it there through runCommand. The constructor writes
 * the taskrc and builds the environment once; run adds the data folder for each call, and
 * importPlanner goes through run as well. Callers check isValid first, import into one folder,
 * then use copyData to give each measured run a fresh copy of it.
 */
#include "bench/peers/taskwarriorhome.h"

#include "bench/peers/taskwarriorexport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <algorithm>

using namespace Qt::StringLiterals;

QString TaskwarriorHome::program()
{
    return QStandardPaths::findExecutable(u"task"_s);
}

TaskwarriorHome::TaskwarriorHome()
    : m_program(program())
{
    QFile taskrc(filePath(u"taskrc"_s));
    // The checks stop at the first failure, so a missing `task` or folder leaves no taskrc
    // written. The flush brings a failed write to light here, before a run reads the file.
    m_valid = !m_program.isEmpty() && m_dir.isValid() && taskrc.open(QIODevice::WriteOnly)
        && taskrc.write("confirmation=off\nhooks=off\n") > 0 && taskrc.flush();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Variables such as TASKDATA or TASKRC from the caller would point at other data or settings.
    // They go before TASKRC is set below, or the loop would remove that one too. keys() returns a
    // list of its own, so removing while looping is fine.
    for (const QString &name : environment.keys()) {
        if (name.startsWith(u"TASK"_s))
            environment.remove(name);
    }
    // Taskwarrior's reports take a fifth longer without TZ, as a desktop session runs it: every run
    // meets the zone that way, whatever the caller's shell set.
    environment.remove(u"TZ"_s);
    environment.insert(u"HOME"_s, m_dir.path());
    environment.insert(u"XDG_CONFIG_HOME"_s, filePath(u".config"_s));
    environment.insert(u"TASKRC"_s, taskrc.fileName());
    m_environment = environment.toStringList();
}

CommandRun TaskwarriorHome::run(const QString &data, const QStringList &arguments, std::chrono::seconds limit) const
{
    const QString dataPath = filePath(data);
    // Also true when the folder exists. On failure the default CommandRun comes back, which counts
    // as not exited.
    if (!QDir().mkpath(dataPath))
        return {};
    return runCommand(m_program, arguments, m_environment + QStringList { u"TASKDATA="_s + dataPath }, limit);
}

TaskwarriorHome::Import TaskwarriorHome::importPlanner(const QString &data, int taskCount,
                                                       std::chrono::seconds limit) const
{
    QFile file(filePath(data + u".json"_s));
    if (!file.open(QIODevice::WriteOnly)
        || file.write(TaskwarriorExport::importLines(generatePlanner(taskCount, QDateTime::currentDateTime()))) < 0
        || !file.flush())
        return { {}, u"the tasks could not be written for the import"_s };
    // Closed before Taskwarrior opens it by name.
    file.close();
    Import import { run(data, { u"import"_s, file.fileName() }, limit), {} };
    // Exit code 0 alone is not enough: for 10000 tasks the text "Imported 10000 tasks." must
    // appear in the errors or the output.
    const QByteArray imported = "Imported " + QByteArray::number(taskCount) + " tasks.";
    if (!import.run.exited) {
        import.timedOut = true;
        import.failure = u"Taskwarrior's import of them did not end within %1 s"_s.arg(limit.count());
    } else if (!import.run.succeeded() || !(import.run.errors + import.run.output).contains(imported)) {
        import.failure = u"Taskwarrior's import failed (exit code %1): %2"_s.arg(import.run.exitCode)
                             .arg(QString::fromLocal8Bit(import.run.errors.trimmed()));
    }
    return import;
}

bool TaskwarriorHome::copyData(const QString &from, const QString &to) const
{
    // The old folder goes first, as QFile::copy does not overwrite a file and leftovers of the
    // last run would stay.
    QDir target(filePath(to));
    if (target.exists() && !target.removeRecursively())
        return false;
    if (!QDir().mkpath(target.path()))
        return false;
    const QDir source(filePath(from));
    // Files directly in the folder are copied, subfolders are not. An empty source gives an empty
    // target and true; the first failed copy ends the work with false.
    const QStringList files = source.entryList(QDir::Files);
    return std::ranges::all_of(
        files, [&](const QString &name) { return QFile::copy(source.filePath(name), target.filePath(name)); });
}
