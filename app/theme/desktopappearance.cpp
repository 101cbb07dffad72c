/*
 * Reads two desktop settings from the portal over D-Bus and hands them to the theme manager. The
 * constructor subscribes to changes and then asks for the current values; replies and change
 * signals both end in apply(), which picks the theme setter by namespace and key. The reads are
 * asynchronous, so the theme keeps its defaults until a reply arrives.
 */
#include "app/theme/desktopappearance.h"

#include "platform/log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

using namespace Qt::StringLiterals;

namespace {
const QString portalService = u"org.freedesktop.portal.Desktop"_s;
const QString portalPath = u"/org/freedesktop/portal/desktop"_s;
const QString settingsInterface = u"org.freedesktop.portal.Settings"_s;

// Loops because a value can be wrapped more than once: a variant holding a variant holding 1 comes
// out as 1.
QVariant unwrapped(QVariant value)
{
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}
} // namespace

DesktopAppearance::DesktopAppearance(ThemeManager &theme, const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_theme(theme)
    , m_bus(bus)
{
    if (!m_bus.isConnected()) {
        qCInfo(lcApp) << "No session bus; following the light appearance";
        return;
    }
    // Subscribing before the reads means that a change made while they are under way is still
    // reported.
    m_bus.connect(portalService, portalPath, settingsInterface, u"SettingChanged"_s, this,
                  SLOT(onSettingChanged(QDBusMessage)));
    read(appearanceNamespace, colorSchemeKey);
    read(interfaceNamespace, animationsKey);
}

ThemeManager::ColorScheme DesktopAppearance::schemeFromPortal(const QVariant &value)
{
    bool ok = false;
    const uint scheme = unwrapped(value).toUInt(&ok);
    return ok && scheme == 1 ? ThemeManager::ColorScheme::Dark : ThemeManager::ColorScheme::Light;
}

void DesktopAppearance::apply(const QString &nameSpace, const QString &key, const QVariant &value)
{
    if (nameSpace == appearanceNamespace && key == colorSchemeKey) {
        m_theme.setDesktopColorScheme(schemeFromPortal(value));
    } else if (nameSpace == interfaceNamespace && key == animationsKey) {
        const QVariant enabled = unwrapped(value);
        // Only a real false turns animations off; an invalid value or one of another type makes
        // the first test true and leaves them on.
        m_theme.setDesktopAnimationsEnabled(enabled.typeId() != QMetaType::Bool || enabled.toBool());
    }
}

// Reads the arguments from the message itself, which QtDBus delivers whatever the value's type.
void DesktopAppearance::onSettingChanged(const QDBusMessage &message)
{
    const QVariantList arguments = message.arguments();
    // The arguments are namespace, key and value; a message of another length is dropped before
    // at() could index past its end.
    if (arguments.size() == 3)
        apply(arguments.at(0).toString(), arguments.at(1).toString(), arguments.at(2));
}

// "Read" is the portal's oldest method and answers on every version; a missing portal or key
// leaves the default in place.
void DesktopAppearance::read(QStringView nameSpace, QStringView key)
{
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, u"Read"_s);
    call << nameSpace.toString() << key.toString();
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    // The lambda keeps its own QString copies, since the text behind the views may be gone when
    // the reply arrives.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, nameSpace = nameSpace.toString(), key = key.toString()](QDBusPendingCallWatcher *finished) {
                // Deletion is deferred because the watcher is still emitting finished and its
                // reply is read below.
                finished->deleteLater();
                const QDBusPendingReply<QVariant> reply = *finished;
                if (reply.isError()) {
                    qCInfo(lcApp).noquote()
                        << "Desktop portal has no" << nameSpace << key << ":" << reply.error().message();
                    return;
                }
                apply(nameSpace, key, reply.value());
            });
}
