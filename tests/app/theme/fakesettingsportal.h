#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMap>
#include <QObject>

// The desktop portal's settings interface with values the test chooses, to put on a private bus.
class FakeSettingsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit FakeSettingsPortal(QDBusConnection connection)
        : m_connection(connection)
    {
        m_connection.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this,
                                    QDBusConnection::ExportAllSlots);
        m_connection.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    void setValue(const QString &nameSpace, const QString &key, const QVariant &value)
    {
        m_values.insert(nameSpace + u'\n' + key, value);
    }
    // Changes a value the way the portal announces it.
    void change(const QString &nameSpace, const QString &key, const QVariant &value)
    {
        setValue(nameSpace, key, value);
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                         QStringLiteral("org.freedesktop.portal.Settings"),
                                                         QStringLiteral("SettingChanged"));
        signal << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
        m_connection.send(signal);
    }

public Q_SLOTS:
    // As the portal answers: the value wrapped in one more variant, or an error for a missing key.
    QDBusVariant Read(const QString &nameSpace, const QString &key)
    {
        const auto found = m_values.constFind(nameSpace + u'\n' + key);
        if (found == m_values.cend()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(*found)));
    }

private:
    QDBusConnection m_connection;
    QMap<QString, QVariant> m_values;
};
