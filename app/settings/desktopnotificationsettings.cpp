#include "app/settings/desktopnotificationsettings.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

using namespace Qt::StringLiterals;

std::function<bool()> DesktopNotificationSettings::opener()
{
    const std::pair<QString, QStringList> programs[] = {
        { u"gnome-control-center"_s, { u"notifications"_s } },
        { u"systemsettings"_s, { u"kcm_notifications"_s } },
        { u"xfce4-notifyd-config"_s, {} },
    };
    for (const auto &[name, arguments] : programs) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty())
            return [program, arguments = arguments] { return QProcess::startDetached(program, arguments); };
    }
    return {};
}
