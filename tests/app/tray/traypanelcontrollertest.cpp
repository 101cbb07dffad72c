/*
 * Checks which tabs the tray panel offers and remembers, how it asks for the main window, where it
 * is placed and what its tray label says. The tab tests set the stored tab through the defaults or
 * the controller and read selection() back, which depends on the stored value and on the tabs
 * offered at that moment. Placement is a plain calculation from rectangles and points, so its test
 * runs without the fixture.
 */
#include "app/menuchoice.h"
#include "app/tray/traylabel.h"
#include "app/tray/traypanelplacement.h"
#include "tests/app/tray/trayfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class TrayPanelControllerTest : public TrayFixture {
protected:
    [[nodiscard]] QStringList shownTabs() const
    {
        QStringList values;
        for (const QVariant &choice : m_panel.tabs())
            values.append(choice.value<MenuChoice>().value.toString());
        return values;
    }
};

TEST_F(TrayPanelControllerTest, AStoredTabShowsOnlyWhileOfferedAndAnythingElseShowsTasks)
{
    EXPECT_EQ(m_panel.selection(), u"tasks"_s);
    // Reading the selection must leave the store alone: the fallback is not written down as if it
    // had been chosen.
    EXPECT_FALSE(m_defaults.contains(TrayPanelController::tabKey.toString()));

    struct Case {
        QString stored;
        QString shown;
    };
    const Case cases[] = { { u"calendar"_s, u"calendar"_s },
                           { u"Calendar"_s, u"tasks"_s },
                           { u"weekly"_s, u"tasks"_s },
                           { QString(), u"tasks"_s },
                           { u"focus"_s, u"focus"_s } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // Written past the controller, so selection() has to follow the store. Ids are compared
        // exactly: "Calendar" is not "calendar".
        m_defaults.setValue(TrayPanelController::tabKey.toString(), c.stored);
        EXPECT_EQ(m_panel.selection(), c.shown);
    }
}

TEST_F(TrayPanelControllerTest, HabitsSwitchedOffHideTheirTabWithoutForgettingIt)
{
    m_panel.chooseTab(u"habits"_s);
    EXPECT_EQ(shownTabs(), QStringList({ u"tasks"_s, u"calendar"_s, u"habits"_s, u"focus"_s }));

    m_settings.setHabitsEnabled(false);
    EXPECT_EQ(shownTabs(), QStringList({ u"tasks"_s, u"calendar"_s, u"focus"_s }));
    // The fallback changes what is shown, not what is stored, which is why the tab returns below
    // without being chosen again.
    EXPECT_EQ(m_panel.selection(), u"tasks"_s);
    EXPECT_EQ(m_defaults.value(TrayPanelController::tabKey.toString()), QVariant(u"habits"_s));
    m_panel.chooseTab(u"habits"_s);
    EXPECT_EQ(m_defaults.value(TrayPanelController::tabKey.toString()), QVariant(u"habits"_s));

    m_settings.setHabitsEnabled(true);
    EXPECT_EQ(m_panel.selection(), u"habits"_s);
}

TEST_F(TrayPanelControllerTest, TheArrowKeysStepThroughTheOfferedTabsAndWrapRound)
{
    m_settings.setHabitsEnabled(false);
    // Without habits the ring is tasks, calendar, focus: three steps on from tasks end at tasks
    // again, and one step back lands on focus.
    const QString expected[] = { u"calendar"_s, u"focus"_s, u"tasks"_s };
    for (const QString &next : expected) {
        m_panel.moveSelection(1);
        EXPECT_EQ(m_panel.selection(), next);
    }
    m_panel.moveSelection(-1);
    EXPECT_EQ(m_panel.selection(), u"focus"_s);
}

TEST_F(TrayPanelControllerTest, SettingsAreAskedForBeforeTheMainWindowComesForward)
{
    m_appState.setSettingsPresented(true);
    m_panel.navigation()->openSettings();
    EXPECT_TRUE(m_appState.settingsPresented());
    EXPECT_EQ(m_windowsBroughtForward, 1);

    m_panel.navigation()->openMainWindow();
    EXPECT_EQ(m_windowsBroughtForward, 2);
}

TEST(TrayPanelPlacementTest, OpensBesideTheIconElseInTheWindowElseAtThePointerElseInTheNearestCorner)
{
    const QRect screen(0, 30, 1920, 1050);
    const QSize panel(336, 400);
    const QRect window(200, 100, 1280, 800);
    struct Case {
        const char *name;
        QRect icon;
        QRect window;
        std::optional<QPoint> pointer;
        std::optional<QPoint> lastPlace;
        QPoint expected;
    };
    // The gap is 6. The centre of the first icon is (1000 + 1023) / 2 = 1011 across, and half the
    // panel's width, 168, is taken off. For the icon at the right edge 1909 - 168 = 1741 would end
    // at 2077, so x is held at 1920 - 336 = 1584. At the pointer, y is 40 + 1 + 6 = 47. The last
    // place (100, 900) lies nearest the bottom left corner, hence (6, 674).
    const Case cases[] = {
        { "icon in a top bar: below it, centred", QRect(1000, 0, 24, 24), window, QPoint(5, 5), std::nullopt,
          QPoint(1011 - 168, 30) },
        { "icon in a bottom panel: above it", QRect(1000, 1056, 24, 24), QRect(), std::nullopt, std::nullopt,
          QPoint(1011 - 168, 1056 - 6 - 400) },
        { "icon at the right edge: kept on screen", QRect(1900, 0, 20, 20), QRect(), std::nullopt, std::nullopt,
          QPoint(1920 - 336, 30) },
        { "no icon, asked from a window: in its top right corner, wherever the pointer is", QRect(), window,
          QPoint(300, 400), std::nullopt, QPoint(1480 - 6 - 336, 106) },
        { "no icon, asked from a window partly off the screen: kept on screen", QRect(), QRect(1500, 0, 1280, 800),
          std::nullopt, std::nullopt, QPoint(1920 - 336, 30) },
        { "no icon: at the pointer", QRect(), QRect(), QPoint(600, 40), std::nullopt, QPoint(600 - 168, 47) },
        { "no icon, pointer off the screen: last corner", QRect(), QRect(), QPoint(-50, -50), QPoint(100, 900),
          QPoint(6, 1080 - 6 - 400) },
        { "nothing known: the top right corner", QRect(), QRect(), std::nullopt, std::nullopt,
          QPoint(1920 - 6 - 336, 36) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TrayPanelPlacement::topLeft({ panel, screen, c.icon, c.window, c.pointer, c.lastPlace }), c.expected);
    }
}

TEST_F(TrayPanelControllerTest, TheLabelTellsTheRunningSessionsModeAndTimeLeft)
{
    FocusEngine &engine = m_focusEngine;
    // One label is read through start, pause and give up, so it must take its texts from the
    // engine's state at the time of asking.
    const TrayLabel label(engine);
    EXPECT_FALSE(label.isActive());
    EXPECT_EQ(label.timeText(), QString());
    EXPECT_EQ(label.accessibleText(), u"Quorvale focus timer"_s);

    engine.start();
    EXPECT_TRUE(label.isActive());
    EXPECT_EQ(label.accessibleText(), u"Focus, %1 remaining"_s.arg(engine.remainingLabel()));
    engine.pause();
    EXPECT_EQ(label.timeText(), engine.remainingLabel());
    engine.giveUp();
    EXPECT_FALSE(label.isActive());
}
} // namespace
