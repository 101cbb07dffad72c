#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(MainWindowsTest, MenuShortcutsActOnTheSharedNavigationState)
{
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    fixture.appState.setSection(AppSection::Calendar);

    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    WindowFixture::settle();
    EXPECT_EQ(fixture.appState.section(), AppSection::Tasks);
    // The quick-add bar takes the request and the keyboard focus.
    EXPECT_FALSE(fixture.appState.quickAddRequested());
    ASSERT_NE(window->activeFocusItem(), nullptr);
    EXPECT_EQ(window->activeFocusItem()->objectName(), u"quickAddField"_s);

    fixture.settings.setMatrixEnabled(false);
    WindowFixture::settle();
    QTest::keyClick(window, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(fixture.appState.section(), AppSection::Pomodoro);

    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(fixture.appState.searchPresented());
}

TEST(MainWindowsTest, NewWindowsShareOneStateAndClosingOneForgetsIt)
{
    WindowFixture fixture;
    QQuickWindow *first = fixture.openWindow();
    ASSERT_NE(first, nullptr);

    QTest::keyClick(first, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    WindowFixture::settle();
    ASSERT_EQ(fixture.windows->count(), 2);
    QQuickWindow *second = fixture.windows->windows().constLast();
    EXPECT_EQ(second->size(), QSize(1280, 800));

    QTest::keyClick(second, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_TRUE(fixture.appState.settingsPresented());

    second->close();
    WindowFixture::settle();
    EXPECT_EQ(fixture.windows->count(), 1);
    EXPECT_EQ(fixture.windows->windows().constFirst(), first);
}

TEST(MainWindowsTest, RailButtonsAreReachedByTabAndWalkedWithArrows)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);

    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Up);
    QTest::keyClick(window, Qt::Key_Return);

    EXPECT_EQ(fixture.appState.section(), AppSection::Calendar);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

TEST(MainWindowsTest, ShiftCtrlNInTheHabitsSectionMakesAHabitNotAWindow)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    fixture.appState.setSection(AppSection::Habits);
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);

    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    WindowFixture::settle();

    EXPECT_EQ(fixture.windows->count(), 1);
    EXPECT_TRUE(fixture.windows->habits().editor()->isOpen());
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

TEST(MainWindowsTest, AWindowOnASmallScaledScreenOpensOntoItAndCanShrinkToIt)
{
    WindowFixture fixture;
    // A 1600x1000 screen at a scale of 2 with a panel of 32 pixels.
    fixture.screenArea = QRect(0, 16, 800, 484);
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);

    // Where it goes on the screen is the window manager's choice; its size is ours.
    EXPECT_LE(window->width(), 800);
    EXPECT_LE(window->height(), 484);
    EXPECT_LE(window->minimumWidth(), 800);
    EXPECT_LE(window->minimumHeight(), 484);

    // A roomy screen keeps the default size and minimum.
    fixture.screenArea = QRect(0, 0, 1920, 1200);
    QQuickWindow *roomy = fixture.windows->openWindow();
    ASSERT_NE(roomy, nullptr);
    EXPECT_EQ(roomy->size(), QSize(1280, 800));
    EXPECT_EQ(roomy->minimumSize(), QSize(1000, 640));
}
