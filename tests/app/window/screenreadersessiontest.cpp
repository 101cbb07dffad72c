#include "app/settings/settingstab.h"
#include "core/models/appsection.h"
#include "core/models/calendarmode.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/screenreader.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {
// The window under X with a screen reader's bus and a client that listens as a reader does, which
// scripts/screen-reader-session.sh starts around the test program: Qt's bridge only then asks the
// items about themselves as they change, so offscreen runs never meet what goes wrong there.
class ScreenReaderSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QUORVALE_SCREEN_READER_SESSION"))
            GTEST_SKIP() << "runs inside scripts/screen-reader-session.sh";
        ASSERT_EQ(QGuiApplication::platformName(), u"xcb"_s);
        window = fixture.openWindow();
        ASSERT_NE(window, nullptr) << warnings.report();
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // The bridge turns accessibility on once it has found the reader's bus.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }));
    }

    // Presses the key and waits for what it does: with a reader listening, Qt's bridge hands each
    // key to the reader first and delivers it once the reader has let it pass.
    [[nodiscard]] bool press(Qt::Key key, Qt::KeyboardModifiers modifiers, const std::function<bool()> &done)
    {
        QTest::keyClick(window, key, modifiers);
        // Generous for a loaded machine: the wait ends as soon as the key has done its work.
        const bool arrived = QTest::qWaitFor(done, 20000);
        WindowFixture::settle();
        return arrived;
    }

    // Whether the keys are on the named item or inside it.
    [[nodiscard]] bool keysInside(const QString &name) const
    {
        for (const QQuickItem *item = window->activeFocusItem(); item; item = item->parentItem()) {
            if (item->objectName() == name)
                return true;
        }
        return false;
    }

    QmlWarningCapture warnings;
    WindowFixture fixture;
    QQuickWindow *window = nullptr;
};

// A reader on, the user walks each section by its shortcut and, from each, the settings rail
// down to its last tab and back up, over and over: each tab its loader lets go takes its closed
// dialogs with it, and each step asks the bridge about what was shown and what went. Then the
// window closes with all it built.
TEST_F(ScreenReaderSessionTest, WalkingEverySectionAndSettingsTabBothWaysKeepsTheWindow)
{
    constexpr int rounds = 3;
    // Each shortcut changes the section, so that its effect shows when its key has arrived.
    const std::pair<Qt::Key, AppSection> sections[] = {
        { Qt::Key_2, AppSection::Calendar }, { Qt::Key_3, AppSection::Matrix }, { Qt::Key_4, AppSection::Pomodoro },
        { Qt::Key_5, AppSection::Habits },   { Qt::Key_1, AppSection::Tasks },
    };
    const auto tabShown = [this] { return SettingsTabs::resolve(fixture.appState.settingsTab()); };
    const auto last = static_cast<int>(SettingsTabs::all.size()) - 1;
    for (int round = 0; round < rounds; ++round) {
        for (const auto &[key, section] : sections) {
            SCOPED_TRACE(u"round %1, %2"_s.arg(round + 1).arg(AppSections::title(section)).toStdString());
            const AppSection wanted = section;
            ASSERT_TRUE(press(key, Qt::ControlModifier, [&] { return fixture.appState.section() == wanted; }));

            // The rail takes the keys once the sheet has come in; each walk leaves it on the first tab.
            ASSERT_TRUE(press(Qt::Key_Comma, Qt::ControlModifier, [&] { return keysInside(u"settingsRail"_s); }));
            ASSERT_EQ(tabShown(), SettingsTabs::all.front());
            for (int at = 1; at <= last; ++at)
                ASSERT_TRUE(press(Qt::Key_Down, {}, [&] { return tabShown() == SettingsTabs::all.at(at); })) << at;
            for (int at = last - 1; at >= 0; --at)
                ASSERT_TRUE(press(Qt::Key_Up, {}, [&] { return tabShown() == SettingsTabs::all.at(at); })) << at;
            ASSERT_TRUE(press(Qt::Key_Escape, {}, [this] { return !fixture.appState.settingsPresented(); }));
        }
    }
}

// An arrow in a segmented tab list is heard as the new tab alone: the old tab, whose change the
// reader was told of first while it still had the keys, was read again before the new one.
TEST_F(ScreenReaderSessionTest, AnArrowInATabListIsHeardAsTheNewTabAlone)
{
    fixture.appState.setCalendarMode(CalendarMode::Month);
    ASSERT_TRUE(
        press(Qt::Key_2, Qt::ControlModifier, [&] { return fixture.appState.section() == AppSection::Calendar; }));
    QQuickItem *picker = SceneItems::visibleNamed(window->contentItem(), u"calendarModePicker"_s);
    ASSERT_NE(picker, nullptr);
    picker->forceActiveFocus(Qt::TabFocusReason);
    WindowFixture::settle();
    ScreenReader::EventListener reader;
    const std::tuple<Qt::Key, CalendarMode, QString> presses[] = {
        { Qt::Key_Right, CalendarMode::Week, u"Week"_s },
        { Qt::Key_Right, CalendarMode::Day, u"Day"_s },
        { Qt::Key_Left, CalendarMode::Week, u"Week"_s },
    };
    for (const auto &[key, mode, tab] : presses) {
        SCOPED_TRACE(tab.toStdString());
        const CalendarMode wanted = mode;
        ASSERT_TRUE(press(key, Qt::NoModifier, [&] { return fixture.appState.calendarMode() == wanted; }));
        EXPECT_EQ(reader.spoken(), QStringList { tab + u", selected"_s });
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}
} // namespace
