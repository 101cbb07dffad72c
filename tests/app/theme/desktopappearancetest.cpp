/*
 * Follows the desktop's colour scheme and animation setting from the portal into ThemeManager, in
 * widening steps. First comes the plain conversion of a portal value, then apply() called by hand,
 * then a private session bus with a fake portal and one without. Where no bus is wanted, an
 * unconnected QDBusConnection takes its place. On the private bus, portal and application have
 * connections of their own, and answers arrive only while the event loop runs.
 */
#include "app/theme/desktopappearance.h"

#include "platform/memoryuserdefaults.h"
#include "tests/app/theme/fakesettingsportal.h"
#include "tests/support/privatesessionbus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(DesktopAppearanceTest, PortalColorSchemeOneIsDarkAndEverythingElseLight)
{
    using Scheme = ThemeManager::ColorScheme;
    // Only an unsigned 1 means dark. The second row wraps it in two variants, the shape in which
    // FakeSettingsPortal::Read answers, so the conversion has to unwrap more than one level. A
    // string or an invalid value falls back to light.
    const std::pair<QVariant, Scheme> cases[] = {
        { QVariant(uint(1)), Scheme::Dark },
        { QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(uint(1))))), Scheme::Dark },
        { QVariant(uint(0)), Scheme::Light },
        { QVariant(uint(2)), Scheme::Light },
        { QVariant(u"dark"_s), Scheme::Light },
        { QVariant(), Scheme::Light },
    };
    for (const auto &[value, scheme] : cases) {
        SCOPED_TRACE(value.toString().toStdString());
        EXPECT_EQ(DesktopAppearance::schemeFromPortal(value), scheme);
    }
}

TEST(DesktopAppearanceTest, PortalSettingsReachTheThemeUnderSystemMode)
{
    MemoryUserDefaults defaults;
    ThemeManager theme(defaults);
    // No connection of this name was ever opened, so only the apply() calls below can change the
    // theme.
    DesktopAppearance appearance(theme, QDBusConnection(u"no bus"_s));

    appearance.apply(u"org.freedesktop.appearance"_s, u"color-scheme"_s, uint(1));
    appearance.apply(u"org.gnome.desktop.interface"_s, u"enable-animations"_s, false);
    EXPECT_TRUE(theme.isDark());
    EXPECT_FALSE(theme.animationsEnabled());

    appearance.apply(u"org.freedesktop.appearance"_s, u"accent-color"_s, uint(1));
    appearance.apply(u"org.freedesktop.appearance"_s, u"color-scheme"_s, uint(2));
    EXPECT_FALSE(theme.isDark());

    // The portal's last word was 2, light, so a dark theme here shows that a mode chosen in the
    // application wins over the desktop.
    theme.setAppearanceMode(u"dark"_s);
    EXPECT_TRUE(theme.isDark());
}

TEST(DesktopAppearanceTest, WithoutABusTheThemeStaysLight)
{
    MemoryUserDefaults defaults;
    ThemeManager theme(defaults);

    DesktopAppearance appearance(theme, QDBusConnection(u"no bus"_s));

    EXPECT_FALSE(theme.isDark());
    EXPECT_TRUE(theme.animationsEnabled());
}

TEST(DesktopAppearanceTest, FollowsThePortalOverTheBus)
{
    // Declared first and so destroyed last, after the portal and the appearance that use its
    // connections.
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
    FakeSettingsPortal portal(bus.connect(u"portal"_s));
    // setValue() sends no signal, so these values can reach the theme only if the appearance reads
    // them when it starts.
    portal.setValue(u"org.freedesktop.appearance"_s, u"color-scheme"_s, uint(1));
    portal.setValue(u"org.gnome.desktop.interface"_s, u"enable-animations"_s, false);
    MemoryUserDefaults defaults;
    ThemeManager theme(defaults);

    DesktopAppearance appearance(theme, bus.connect(u"application"_s));

    // The fake portal lives in this same thread and can answer only while the loop turns, so a
    // plain check here would come too early.
    EXPECT_TRUE(QTest::qWaitFor([&theme] { return theme.isDark() && !theme.animationsEnabled(); }));

    // Unlike setValue(), this also sends SettingChanged, which tests the subscription rather than
    // the first read.
    portal.change(u"org.freedesktop.appearance"_s, u"color-scheme"_s, uint(2));
    EXPECT_TRUE(QTest::qWaitFor([&theme] { return !theme.isDark(); }));
}

TEST(DesktopAppearanceTest, ABusWithoutPortalLeavesTheThemeLight)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
    MemoryUserDefaults defaults;
    ThemeManager theme(defaults);
    // Watches from before the appearance exists, so a brief turn to dark and back is counted,
    // which the final isDark() alone would miss.
    QSignalSpy darkChanged(&theme, &ThemeManager::isDarkChanged);
    // Kept in a variable because the later call has to go out on the same connection as the
    // appearance's reads.
    const QDBusConnection application = bus.connect(u"application"_s);

    DesktopAppearance appearance(theme, application);
    // The bus answers one connection's calls in turn: once this later call has its answer, the
    // portal reads have theirs, and a turn of the loop hands them to the watcher.
    EXPECT_FALSE(application.interface()->isServiceRegistered(u"org.freedesktop.portal.Desktop"_s).value());
    QCoreApplication::processEvents();

    EXPECT_FALSE(theme.isDark());
    EXPECT_EQ(darkChanged.count(), 0);
}
