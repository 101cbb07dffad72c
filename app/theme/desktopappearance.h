#pragma once

#include "core/support/theme/thememanager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVariant>

// Tells the theme manager what the desktop prefers: its colour scheme and whether it animates,
// read from the desktop portal's settings and followed through their change signal. Without a
// portal the manager keeps its light, animated defaults.
class DesktopAppearance : public QObject {
    Q_OBJECT

public:
    static constexpr QStringView appearanceNamespace = u"org.freedesktop.appearance";
    static constexpr QStringView colorSchemeKey = u"color-scheme";
    static constexpr QStringView interfaceNamespace = u"org.gnome.desktop.interface";
    static constexpr QStringView animationsKey = u"enable-animations";

    DesktopAppearance(ThemeManager &theme, const QDBusConnection &bus, QObject *parent = nullptr);

    // The portal's "color-scheme": 1 prefers dark; 0 (no preference), 2 (light) and anything
    // unreadable give light. Values may arrive wrapped in D-Bus variants.
    [[nodiscard]] static ThemeManager::ColorScheme schemeFromPortal(const QVariant &value);
    // Applies one setting of the portal to the theme; unknown settings are ignored.
    void apply(const QString &nameSpace, const QString &key, const QVariant &value);

private Q_SLOTS:
    void onSettingChanged(const QDBusMessage &message);

private:
    void read(QStringView nameSpace, QStringView key);

    ThemeManager &m_theme;
    QDBusConnection m_bus;
};
