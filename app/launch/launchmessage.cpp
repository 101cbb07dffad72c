/*
 * Packs a link and the launcher's tokens into one tab-separated line and unpacks it again, with
 * both directions sharing the same field keys.
 */
#include "app/launch/launchmessage.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {
const QString activationTokenKey = u"XDG_ACTIVATION_TOKEN="_s;
const QString startupIdKey = u"DESKTOP_STARTUP_ID="_s;

void appendField(QString &message, const QString &key, const QString &value)
{
    // A tab would start a false field and a line break would end the message early.
    if (!value.isEmpty() && !value.contains(u'\n') && !value.contains(u'\t'))
        message += u'\t' + key + value;
}
} // namespace

QString LaunchMessage::encode(const Contents &contents)
{
    QString message = contents.link;
    appendField(message, activationTokenKey, contents.activation.activationToken);
    appendField(message, startupIdKey, contents.activation.startupId);
    return message;
}

LaunchMessage::Contents LaunchMessage::decode(const QString &message)
{
    const QStringList fields = message.split(u'\t');
    // split() returns at least one element, even for an empty message. "raise", a tab and
    // "DESKTOP_STARTUP_ID=a1" give the link "raise" and the startupId "a1".
    Contents contents { fields.constFirst(), {} };
    for (const QString &field : fields.sliced(1)) {
        if (field.startsWith(activationTokenKey))
            contents.activation.activationToken = field.sliced(activationTokenKey.size());
        else if (field.startsWith(startupIdKey))
            contents.activation.startupId = field.sliced(startupIdKey.size());
    }
    return contents;
}
