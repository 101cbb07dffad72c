#include "app/launch/launchmessage.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {
const QString activationTokenKey = u"XDG_ACTIVATION_TOKEN="_s;
const QString startupIdKey = u"DESKTOP_STARTUP_ID="_s;

void appendLine(QString &message, const QString &key, const QString &value)
{
    if (!value.isEmpty() && !value.contains(u'\n'))
        message += u'\n' + key + value;
}
} // namespace

QString LaunchMessage::encode(const Contents &contents)
{
    QString message = contents.link;
    appendLine(message, activationTokenKey, contents.activation.activationToken);
    appendLine(message, startupIdKey, contents.activation.startupId);
    return message;
}

LaunchMessage::Contents LaunchMessage::decode(const QString &message)
{
    const QStringList lines = message.split(u'\n');
    Contents contents { lines.constFirst(), {} };
    for (const QString &line : lines.sliced(1)) {
        if (line.startsWith(activationTokenKey))
            contents.activation.activationToken = line.sliced(activationTokenKey.size());
        else if (line.startsWith(startupIdKey))
            contents.activation.startupId = line.sliced(startupIdKey.size());
    }
    return contents;
}
