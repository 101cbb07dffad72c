/*
 * Reads and writes the desktop entries that make a session start the programs at login. Each
 * program is looked up by file name, first in the user's autostart folder and then in the
 * system's, and the user's entry decides when both exist. setEnabled() changes the user's folder
 * alone, either removing an entry so that the system's counts again or writing one that starts or
 * hides the program. ensureForUser() fills in missing entries, but just for an application that
 * isInstalled() finds in the menu.
 */
#include "platform/loginentries.h"

#include "platform/appgroupcontainer.h"
#include "platform/atomicfile.h"
#include "platform/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {
// The keys of an entry's [Desktop Entry] group, as the session reads them.
QHash<QString, QString> entryKeys(const QString &path)
{
    QFile file(path);
    QHash<QString, QString> keys;
    // A file that can't be opened gives no keys, so callers see their defaults.
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Any other group header ends the reading, so the Exec of a later action group can't
        // replace the entry's own. A key given twice keeps its last value.
        if (line.startsWith(u'['))
            inEntry = line == u"[Desktop Entry]"_s;
        else if (const qsizetype equals = line.indexOf(u'='); inEntry && equals > 0)
            keys.insert(line.first(equals).trimmed(), line.sliced(equals + 1).trimmed());
    }
    return keys;
}

// Whether the session starts what the entry names: hidden and switched-off entries don't start.
bool startsAtLogin(const QString &path)
{
    const QHash<QString, QString> keys = entryKeys(path);
    // A missing key counts as on: an entry is off just when Hidden is exactly \"true\" or the
    // GNOME key is exactly \"false\".
    return keys.value(u"Hidden"_s) != u"true"_s && keys.value(u"X-GNOME-Autostart-enabled"_s) != u"false"_s;
}

// The program as the first word of an Exec key: quoted where the format reserves a character.
QString execProgram(QString path)
{
    static const QRegularExpression reserved(uR"([ \t"'\\<>~|&;$*?#()`])"_s);
    if (path.contains(reserved)) {
        // Backslashes go first, or the ones added before quotes, backticks and dollars would be
        // doubled here too.
        path.replace(u'\\', u"\\\\"_s).replace(u'"', u"\\\""_s).replace(u'`', u"\\`"_s).replace(u'$', u"\\$"_s);
        // The value is unescaped twice when read, once as a string and once as a quoted argument,
        // so each backslash is doubled again: /opt/a$b becomes /opt/a\$b, then \"/opt/a\\$b\".
        path.replace(u'\\', u"\\\\"_s);
        path = u'"' + path + u'"';
    }
    // A single percent sign would begin a field code in an Exec key, with or without quotes.
    return path.replace(u'%', u"%%"_s);
}
} // namespace

LoginEntries::LoginEntries(QString userFolder, QStringList systemFolders, QList<Program> programs,
                           QStringList menuFolders)
    : m_userFolder(std::move(userFolder))
    , m_systemFolders(std::move(systemFolders))
    , m_programs(std::move(programs))
    , m_menuFolders(std::move(menuFolders))
{
}

LoginEntries LoginEntries::forThisInstall()
{
    QStringList configFolders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // The first location is the user's own writable one; what remains are the system's folders in
    // order of precedence.
    if (!configFolders.isEmpty())
        configFolders.removeFirst();
    QStringList system;
    for (const QString &folder : std::as_const(configFolders))
        system.append(QDir(folder).filePath(u"autostart"_s));
    const QString user = AppGroupContainer::userConfigFolder();
    const QDir programs(QCoreApplication::applicationDirPath());
    // The application must stay first in the program list, since isEnabled() and isInstalled()
    // judge by the first entry alone.
    return { user.isEmpty() ? QString() : QDir(user).filePath(u"autostart"_s),
             system,
             { { u"com.dorvinhalt.quorvale.desktop"_s, u"Quorvale"_s, QCoreApplication::applicationFilePath() },
               { u"com.dorvinhalt.quorvale.widgets.desktop"_s, u"Quorvale Widgets"_s,
                 programs.filePath(u"quorvale-widgets"_s) } },
             QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation) };
}

bool LoginEntries::isEnabled() const
{
    if (m_programs.isEmpty())
        return false;
    const Program &application = m_programs.constFirst();
    const QString user = userEntry(application);
    // The user's entry settles the answer even when it is hidden and a system entry would start
    // the program.
    if (!user.isEmpty())
        return startsAtLogin(user);
    const QString system = systemEntry(application);
    return !system.isEmpty() && startsAtLogin(system);
}

QString LoginEntries::setEnabled(bool enabled)
{
    // Programs are handled in turn and the first failure ends the loop, so those before it keep
    // their new state.
    for (const Program &program : std::as_const(m_programs)) {
        const QString user = QDir(m_userFolder).filePath(program.fileName);
        // With a system entry, removing the user's own lets it start again.
        if (enabled && !systemEntry(program).isEmpty() && startsAtLogin(systemEntry(program))) {
            if (QFileInfo::exists(user) && !QFile::remove(user))
                return QCoreApplication::translate("LoginEntries", "%1 could not be removed.").arg(user);
            continue;
        }
        // Turning off writes a hidden entry even where no system entry exists: its presence keeps
        // ensureForUser() from writing a starting one later. Turning on comes here when there is
        // no system entry, or one that doesn't start.
        if (QString error = writeUserEntry(program, !enabled); !error.isEmpty())
            return error;
    }
    return {};
}

void LoginEntries::ensureForUser()
{
    if (!isInstalled())
        return;
    for (const Program &program : std::as_const(m_programs)) {
        // Existence is enough here; whether the entry starts anything doesn't matter.
        if (!userEntry(program).isEmpty() || !systemEntry(program).isEmpty())
            continue;
        if (const QString error = writeUserEntry(program, false); !error.isEmpty())
            qCWarning(lcApp).noquote() << "the login entry could not be written:" << error;
    }
}

bool LoginEntries::isInstalled() const
{
    if (m_programs.isEmpty())
        return false;
    const Program &application = m_programs.constFirst();
    const QString program = execProgram(application.executable);
    for (const QString &folder : m_menuFolders) {
        const QString exec = entryKeys(QDir(folder).filePath(application.fileName)).value(u"Exec"_s);
        // The path is compared in its escaped form, as an Exec key holds it. The added space
        // allows arguments but not longer names: /usr/bin/app matches \"/usr/bin/app %u\" and not
        // /usr/bin/app-beta.
        if (exec == program || exec.startsWith(program + u' '))
            return true;
    }
    return false;
}

QString LoginEntries::userEntry(const Program &program) const
{
    const QString path = QDir(m_userFolder).filePath(program.fileName);
    // With an empty folder the path would be relative to the working directory, so that case
    // counts as no entry.
    return !m_userFolder.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

QString LoginEntries::systemEntry(const Program &program) const
{
    for (const QString &folder : m_systemFolders) {
        QString path = QDir(folder).filePath(program.fileName);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

QString LoginEntries::writeUserEntry(const Program &program, bool hidden) const
{
    if (m_userFolder.isEmpty() || !QDir().mkpath(m_userFolder))
        return QCoreApplication::translate("LoginEntries", "The folder %1 could not be made.").arg(m_userFolder);
    QString entry = u"[Desktop Entry]\nType=Application\nName=%1\n"_s.arg(program.name);
    // A hidden entry needs no Exec key, as the session treats it as if it were absent.
    if (hidden)
        entry += u"Hidden=true\n"_s;
    else
        entry +=
            u"Exec=%1 --login\nNoDisplay=true\nX-GNOME-Autostart-enabled=true\n"_s.arg(execProgram(program.executable));
    const FileWriteStatus written =
        AtomicFile::write(QDir(m_userFolder).filePath(program.fileName), entry.toUtf8(), AtomicFile::Access::Shared);
    return written.isOk() ? QString() : written.error();
}
