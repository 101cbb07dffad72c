/*
 * Walks a fixed table of settings programs and hands back a function that starts the first one
 * installed on its notifications page.
 */
#include "app/settings/desktopnotificationsettings.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

using namespace Qt::StringLiterals;

DesktopNotificationSettings::ProgramLookup DesktopNotificationSettings::pathLookup()
{
    return [](const QString &name) { return QStandardPaths::findExecutable(name); };
}

std::function<bool()> DesktopNotificationSettings::opener(const ProgramLookup &findProgram)
{
    const std::pair<QString, QStringList> programs[] = {
        { u"gnome-control-center"_s, { u"notifications"_s } },
        { u"systemsettings"_s, { u"kcm_notifications"_s } },
        { u"xfce4-notifyd-config"_s, {} },
    };
    // Table order decides when several are installed. The returned lambda owns its path and
    // arguments, since this table is gone by the time it runs.
    for (const auto &[name, arguments] : programs) {
        const QString program = findProgram(name);
        if (!program.isEmpty())
            return [program, arguments = arguments] { return QProcess::startDetached(program, arguments); };
    }
    return {};
}
