#include "app/tray/traylabel.h"
#include "app/tray/traypanelplacement.h"
#include "app/tray/traypanelwindow.h"
#include "core/models/appsection.h"
#include "core/models/calendarmode.h"
#include "core/models/taskitem.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/manualtimers.h"
#include "tests/support/qmlwarningcapture.h"
#include "tests/support/taskbuilder.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMargins>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// A connection to no bus: no status-icon tray comes.
QDBusConnection noBus()
{
    return QDBusConnection(u"no bus"_s);
}

QList<QObject *> windowMenusOf(QQuickWindow *window)
{
    auto *menuBar = window->property("menuBar").value<QQuickItem *>();
    QQmlListReference menus(menuBar, "menus");
    QList<QObject *> list;
    for (qsizetype i = 0; i < menus.count(); ++i)
        list.append(menus.at(i));
    return list;
}

qsizetype builtMenuEntries(QQuickWindow *window)
{
    qsizetype entries = 0;
    for (QObject *menu : windowMenusOf(window))
        entries += menu->property("count").toInt();
    return entries;
}

// A shortcut as the menus hint it: a standard key names its first binding here.
QString shortcutHint(const QVariant &shortcut)
{
    if (shortcut.typeId() == QMetaType::Int)
        return QKeySequence(QKeySequence::StandardKey(shortcut.toInt())).toString();
    return QKeySequence::fromString(shortcut.toString()).toString();
}

// Each entry of the menu as "text  shortcut", "-" for a separator, after opening it once.
QStringList openedMenuEntries(QObject *menu)
{
    QMetaObject::invokeMethod(menu, "open");
    WindowFixture::settle();
    QStringList entries;
    const int count = menu->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QQuickItem *item = nullptr;
        // The format keeps a space that Qt takes out when it matches the type.
        QMetaObject::invokeMethod(menu, "itemAt",
                                  Q_RETURN_ARG(QQuickItem *, item), // clazy:exclude=connect-not-normalized
                                  Q_ARG(int, i));
        auto *action = item ? item->property("action").value<QObject *>() : nullptr;
        if (!action) {
            entries.append(u"-"_s);
            continue;
        }
        // The keys the entry shows, which must be those of its action.
        const QQuickItem *hint = SceneItems::visibleNamed(item, u"shortcutHint"_s);
        const QString shown = hint ? hint->property("text").toString() : QString();
        EXPECT_EQ(shown, shortcutHint(action->property("shortcut"))) << item->property("text").toString().toStdString();
        entries.append(item->property("text").toString() + u"  "_s + shown);
    }
    QMetaObject::invokeMethod(menu, "close");
    WindowFixture::settle();
    return entries;
}

// The first keys this platform binds to a standard key, or none.
QKeyCombination standardKey(QKeySequence::StandardKey key)
{
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    return bindings.isEmpty() ? QKeyCombination(Qt::Key_unknown) : bindings.constFirst()[0];
}

// What was printed besides the store's report of a save the test made fail, and the offscreen
// platform's note that it can't raise the window the quit question comes up in.
QStringList unexpectedWarnings(const QmlWarningCapture &capture)
{
    QStringList warnings = capture.warnings();
    warnings.removeIf([](const QString &line) {
        return line.contains(u"save failed, changes kept:"_s) || line.contains(u"does not support raise()"_s);
    });
    return warnings;
}

QString sectionEntry(AppSection section, int position)
{
    return AppSections::title(section) + u"  Ctrl+"_s + QString::number(position);
}
} // namespace

TEST(WindowMenusTest, EveryShortcutActsWhileNoMenuHasBeenBuilt)
{
    struct Case {
        const char *command;
        QKeyCombination keys;
        std::function<void(WindowFixture &)> given;
        std::function<bool(WindowFixture &)> done;
    };
    const auto nothing = [](WindowFixture &) {};
    const Case cases[] = {
        { "New Task", Qt::ControlModifier | Qt::Key_N,
          [](WindowFixture &f) { f.appState.setSection(AppSection::Calendar); },
          [](WindowFixture &f) { return f.appState.section() == AppSection::Tasks; } },
        { "Search", Qt::ControlModifier | Qt::Key_F, nothing,
          [](WindowFixture &f) { return f.appState.searchPresented(); } },
        { "New Window", Qt::ControlModifier | Qt::AltModifier | Qt::Key_N, nothing,
          [](WindowFixture &f) { return f.windows->count() == 2; } },
        { "Close Window", standardKey(QKeySequence::Close), nothing,
          [](WindowFixture &f) { return f.windows->count() == 0; } },
        // Quitting asks first when the changes can't be saved.
        { "Quit", Qt::ControlModifier | Qt::Key_Q,
          [](WindowFixture &f) {
              TaskBuilder(f.container->mainContext()).titled(u"Book the hotel"_s).build();
              // No retry saves the change behind the question's back.
              f.container->mainContext().setAutosaveEnabled(false);
              f.container->mainContext().failNextSave(u"disk full"_s);
          },
          [](WindowFixture &f) { return f.windows->saveFailure().quitConfirmationPresented(); } },
        { "Tray Panel", Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_M, nothing,
          [](WindowFixture &f) { return f.windows->trayPanel().isOpen(); } },
        { "Settings", Qt::ControlModifier | Qt::Key_Comma, nothing,
          [](WindowFixture &f) { return f.appState.settingsPresented(); } },
        { "Second section", Qt::ControlModifier | Qt::Key_2, nothing,
          [](WindowFixture &f) { return f.appState.section() == AppSection::Calendar; } },
        { "Fourth section", Qt::ControlModifier | Qt::Key_4,
          [](WindowFixture &f) { f.settings.setHabitsEnabled(true); },
          [](WindowFixture &f) { return f.appState.section() == AppSection::Pomodoro; } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        // A standard key this platform binds to nothing has nothing to press.
        if (c.keys.key() == Qt::Key_unknown)
            continue;
        WindowFixture fixture;
        fixture.settings.setMatrixEnabled(true);
        QQuickWindow *window = fixture.openWindow();
        ASSERT_NE(window, nullptr);
        QmlWarningCapture capture;
        c.given(fixture);
        WindowFixture::settle();
        ASSERT_FALSE(c.done(fixture));

        QTest::keyClick(window, c.keys.key(), c.keys.keyboardModifiers());
        WindowFixture::settle();

        EXPECT_TRUE(c.done(fixture));
        if (fixture.windows->count() > 0) {
            EXPECT_EQ(builtMenuEntries(window), 0);
        }
        EXPECT_TRUE(unexpectedWarnings(capture).isEmpty()) << capture.report();
    }
}

TEST(WindowMenusTest, MenusShowTheWindowActionsOnceOpenedAndFollowTheSections)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    fixture.settings.setMatrixEnabled(true);
    fixture.settings.setHabitsEnabled(true);
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    const QList<QObject *> menus = windowMenusOf(window);
    ASSERT_EQ(menus.size(), 3);

    const QString close = QKeySequence(QKeySequence::Close).toString();
    const QString quit = u"Ctrl+Q"_s;
    EXPECT_EQ(openedMenuEntries(menus[0]),
              QStringList({ u"New Task  Ctrl+N"_s, u"Search  Ctrl+F"_s, u"-"_s, u"New Window  Ctrl+Alt+N"_s,
                            u"Close Window  "_s + close, u"-"_s, u"Quit Quorvale  "_s + quit }));
    EXPECT_EQ(openedMenuEntries(menus[1]),
              QStringList({ sectionEntry(AppSection::Tasks, 1), sectionEntry(AppSection::Calendar, 2),
                            sectionEntry(AppSection::Matrix, 3), sectionEntry(AppSection::Pomodoro, 4),
                            sectionEntry(AppSection::Habits, 5), u"-"_s, u"Tray Panel  Ctrl+Shift+M"_s,
                            u"Settings…  Ctrl+,"_s }));
    EXPECT_EQ(openedMenuEntries(menus[2]), QStringList({ u"About Quorvale  "_s }));

    // A built menu follows the sections the rail shows.
    fixture.settings.setMatrixEnabled(false);
    WindowFixture::settle();
    EXPECT_EQ(openedMenuEntries(menus[1]),
              QStringList({ sectionEntry(AppSection::Tasks, 1), sectionEntry(AppSection::Calendar, 2),
                            sectionEntry(AppSection::Pomodoro, 3), sectionEntry(AppSection::Habits, 4), u"-"_s,
                            u"Tray Panel  Ctrl+Shift+M"_s, u"Settings…  Ctrl+,"_s }));

    // With the menus built, a shortcut still acts once.
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    WindowFixture::settle();
    EXPECT_EQ(fixture.windows->count(), 2);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

TEST(WindowMenusTest, TheKeyboardOpensAMenuAndChoosesAnEntry)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);

    QTest::keyClick(window, Qt::Key_V, Qt::AltModifier);
    WindowFixture::settle();
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();

    EXPECT_EQ(fixture.appState.section(), AppSection::Calendar);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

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

// A section's key while the search is open takes the user to that section: the search goes,
// rather than staying over it while the keys go to the section behind.
TEST(MainWindowsTest, ASectionsKeyClosesTheSearchAndGivesTheKeysToTheSection)
{
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    WindowFixture::settle();
    ASSERT_NE(SceneItems::visibleNamed(window->contentItem(), u"searchOverlay"_s), nullptr);
    SceneItems::type(window, u"cat"_s);

    QTest::keyClick(window, Qt::Key_3, Qt::ControlModifier);
    WindowFixture::settle();

    EXPECT_EQ(fixture.appState.section(), AppSection::Matrix);
    EXPECT_FALSE(fixture.appState.searchPresented());
    EXPECT_EQ(SceneItems::visibleNamed(window->contentItem(), u"searchOverlay"_s), nullptr);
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

TEST(MainWindowsTest, TheQuitTakesEveryWindowOffTheScreenAtOnce)
{
    WindowFixture fixture;
    QQuickWindow *first = fixture.openWindow();
    ASSERT_NE(first, nullptr);
    QTest::keyClick(first, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    WindowFixture::settle();
    const QList<QQuickWindow *> open = fixture.windows->windows();
    ASSERT_EQ(open.size(), 2);
    ASSERT_TRUE(open.constLast()->isVisible());

    fixture.windows->leaveScreen();

    // Gone without an event processed, the application's other windows with them.
    for (const QQuickWindow *window : open)
        EXPECT_FALSE(window->isVisible());
    for (const QWindow *window : QGuiApplication::topLevelWindows())
        EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
}

TEST(MainWindowsTest, RailButtonsAreReachedByTabAndWalkedWithArrows)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);

    // The window starts with the keys in its section, whose first control follows the rail's last
    // button: Shift+Tab goes back onto the rail, Up walks it to the top and Down to Calendar.
    const auto keysOnRail = [window] {
        const QQuickItem *keys = window->activeFocusItem();
        return keys != nullptr && QByteArray(keys->metaObject()->className()).startsWith("RailButton");
    };
    QTest::keyClick(window, Qt::Key_Backtab);
    ASSERT_TRUE(keysOnRail());
    const QQuickItem *last = window->activeFocusItem();
    for (int step = 0; step < 10; ++step)
        QTest::keyClick(window, Qt::Key_Up);
    ASSERT_TRUE(keysOnRail());
    EXPECT_NE(window->activeFocusItem(), last);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Up);
    QTest::keyClick(window, Qt::Key_Return);

    EXPECT_EQ(fixture.appState.section(), AppSection::Calendar);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// A modal sheet holds back the menu's shortcuts, but not the quit key. Quitting asks first here,
// as the changes can't be saved, which shows that the key reached the quit.
TEST(MainWindowsTest, CtrlQQuitsWhileAModalSheetIsUp)
{
    struct Case {
        const char *sheet;
        std::function<QObject *(WindowFixture &, QQuickWindow *)> open;
    };
    const Case cases[] = {
        { "onboarding",
          [](WindowFixture &, QQuickWindow *window) {
              QObject *host = window->findChild<QObject *>(u"onboardingHost"_s);
              return host ? host->property("item").value<QObject *>() : nullptr;
          } },
        { "template manager",
          [](WindowFixture &f, QQuickWindow *window) {
              f.appState.setSection(AppSection::Tasks);
              WindowFixture::settle();
              QObject *sheet = SceneItems::builtSheet(window, u"templateManageSheet"_s);
              QMetaObject::invokeMethod(sheet, "open");
              return sheet;
          } },
        { "about",
          [](WindowFixture &, QQuickWindow *window) {
              QObject *sheet = SceneItems::builtSheet(window, u"aboutDialog"_s);
              QMetaObject::invokeMethod(sheet, "open");
              return sheet;
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sheet);
        QmlWarningCapture capture;
        WindowFixture fixture;
        fixture.settings.setHasOnboarded(std::string_view(c.sheet) != "onboarding");
        QQuickWindow *window = fixture.openWindow();
        ASSERT_NE(window, nullptr);
        QObject *sheet = c.open(fixture, window);
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->property("opened").toBool(); }, 2000));
        TaskBuilder(fixture.container->mainContext()).titled(u"Book the hotel"_s).build();
        fixture.container->mainContext().setAutosaveEnabled(false);
        fixture.container->mainContext().failNextSave(u"disk full"_s);

        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        WindowFixture::settle();

        EXPECT_TRUE(fixture.windows->saveFailure().quitConfirmationPresented());
        fixture.windows->saveFailure().cancelQuit();
        EXPECT_TRUE(unexpectedWarnings(capture).isEmpty()) << capture.report();
    }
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

// Without a tray host there is no icon whatever the setting says, the View menu's entry opens the
// tray panel, and closing the last window leaves the application running.
TEST(MainWindowsTest, WithoutATrayTheWindowOpensThePanelAndTheApplicationRunsOn)
{
    // Outlives the windows, whose waits it runs.
    ManualTimers timers;
    WindowFixture fixture;
    fixture.settings.setShowMenuBarTimer(true);
    fixture.windows->followTraySetting(nullptr, timers, noBus());
    EXPECT_FALSE(fixture.windows->hasTrayIcon());
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
    fixture.settings.setShowMenuBarTimer(false);
    fixture.settings.setShowMenuBarTimer(true);
    EXPECT_FALSE(fixture.windows->hasTrayIcon());

    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    // With the pointer over the sidebar, the panel opens in the window's top right corner.
    QCursor::setPos(window->mapToGlobal(QPoint(120, 400)));
    QTest::keyClick(window, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    WindowFixture::settle();
    EXPECT_TRUE(fixture.windows->trayPanel().isOpen());
    const QQuickWindow *panel = fixture.windows->trayPanel().window();
    ASSERT_NE(panel, nullptr);
    const QRect area = window->screen()->availableGeometry();
    EXPECT_EQ(panel->geometry().right(), std::min(window->geometry().right() - TrayPanelPlacement::gap, area.right()));
    EXPECT_EQ(panel->y(),
              std::clamp(window->y() + TrayPanelPlacement::gap, area.top(),
                         std::max(area.top(), area.bottom() + 1 - panel->height())));

    window->close();
    WindowFixture::settle();
    EXPECT_EQ(fixture.windows->count(), 0);
    // Nothing on the screen shows it any more: a notification says where it went, once.
    const auto saidStillRunning = [&fixture] {
        return std::count_if(fixture.notifications.delivered().cbegin(), fixture.notifications.delivered().cend(),
                             [](const NotificationRequest &request) {
                                 return request.identifier == MainWindows::stillRunningNotification;
                             });
    };
    EXPECT_EQ(saidStillRunning(), 1);
    window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    window->close();
    WindowFixture::settle();
    EXPECT_EQ(saidStillRunning(), 1);
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

// While a focus session is under way the tray shows its minutes left on the icon.
TEST(TrayLabelTest, GivesTheMinutesLeftOfASessionForTheIcon)
{
    WindowFixture fixture;
    TrayLabel label(fixture.focusEngine);
    EXPECT_EQ(label.minutesText(), QString());

    fixture.focusEngine.start();
    EXPECT_EQ(label.minutesText(), u"25"_s);
    fixture.clock.advance(61);
    (void)fixture.focusEngine.tick();
    EXPECT_EQ(label.minutesText(), u"24"_s);
    EXPECT_EQ(label.accessibleText(), u"Focus, 23:59 remaining"_s);

    fixture.focusEngine.giveUp();
    EXPECT_EQ(label.minutesText(), QString());
}

// On a 1280x800 screen the title bar fits too, once the window manager has framed the window.
TEST(MainWindowsTest, AWindowFitsTheScreenWithItsFrame)
{
    WindowFixture fixture;
    fixture.screenArea = QRect(0, 0, 1280, 800);
    const QMargins frame(1, 28, 1, 1);
    fixture.windows->setFrameMargins([frame](const QWindow &) { return frame; });
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(WindowFixture::drawFrame(*window));
    WindowFixture::settle();
    // Where it goes is the window manager's choice; its size leaves room for the frame.
    EXPECT_LE(window->width() + 2, 1280);
    EXPECT_LE(window->height() + 29, 800);

    // A window the manager hasn't framed yet is fitted with the frame the last one had.
    fixture.windows->setFrameMargins([](const QWindow &) { return QMargins(); });
    QQuickWindow *second = fixture.windows->openWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_LE(second->height() + 29, 800);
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

// A section is built on its first showing and kept, hidden, while others show: a return finds the
// same view, and the keys follow to the section shown unless they are on the rail.
TEST(MainWindowsTest, ASectionSeenOnceIsKeptHiddenAndTheKeysFollowTheSectionShown)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    QQuickItem *tasksHost = SceneItems::visibleNamed(window->contentItem(), u"sectionHost"_s);
    ASSERT_NE(tasksHost, nullptr);
    const auto builtViews = [tasksHost] {
        QList<QObject *> views;
        for (const QQuickItem *host : tasksHost->parentItem()->childItems()) {
            if (host->objectName() == u"sectionHost" && host->property("item").value<QObject *>())
                views.append(host->property("item").value<QObject *>());
        }
        return views;
    };
    QObject *tasksView = tasksHost->property("item").value<QObject *>();
    ASSERT_EQ(builtViews(), QList<QObject *> { tasksView });

    tasksHost->forceActiveFocus();
    for (const Qt::Key key : { Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5 }) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QTest::keyClick(window, key, Qt::ControlModifier);
        WindowFixture::settle();
        QQuickItem *shown = SceneItems::visibleNamed(window->contentItem(), u"sectionHost"_s);
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown, tasksHost);
        EXPECT_TRUE(shown->hasActiveFocus());
        EXPECT_FALSE(tasksHost->isVisible());
    }
    EXPECT_EQ(builtViews().size(), 5);

    QTest::keyClick(window, Qt::Key_1, Qt::ControlModifier);
    WindowFixture::settle();
    EXPECT_EQ(fixture.appState.section(), AppSection::Tasks);
    EXPECT_TRUE(tasksHost->isVisible());
    EXPECT_EQ(tasksHost->property("item").value<QObject *>(), tasksView);
    EXPECT_TRUE(tasksHost->hasActiveFocus());
    EXPECT_EQ(builtViews().size(), 5);
    // The shortcuts of the sections out of sight don't act: Shift+Ctrl+N makes no habit here.
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    WindowFixture::settle();
    EXPECT_FALSE(fixture.windows->habits().editor()->isOpen());

    // Walking the rail with the keys leaves them on the rail.
    QQuickItem *calendarButton = SceneItems::firstVisible(window->contentItem(), [](const QQuickItem &item) {
        return item.inherits("QQuickAbstractButton") && item.property("section").toInt() == int(AppSection::Calendar);
    });
    ASSERT_NE(calendarButton, nullptr);
    calendarButton->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();
    EXPECT_EQ(fixture.appState.section(), AppSection::Calendar);
    EXPECT_TRUE(calendarButton->hasActiveFocus());
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// The calendar, the dearest section to build, is built once the window's start has settled:
// hidden, drawing nothing and leaving the keys where they were, the view of its mode made, so
// that its first showing shows that very view, whole, with the keys in it.
TEST(MainWindowsTest, TheCalendarIsBuiltAheadHiddenOnceTheStartHasSettled)
{
    struct Case {
        CalendarMode mode;
        QString viewPart;
        qsizetype shownParts;
    };
    for (const Case &test :
         { Case { CalendarMode::Month, u"calendarMonthView"_s, 1 }, Case { CalendarMode::Week, u"dayColumn"_s, 7 } }) {
        SCOPED_TRACE(int(test.mode));
        QmlWarningCapture capture;
        WindowFixture fixture;
        fixture.appState.setCalendarMode(test.mode);
        QQuickWindow *window = fixture.openWindow();
        ASSERT_NE(window, nullptr);
        QQuickItem *tasksHost = SceneItems::visibleNamed(window->contentItem(), u"sectionHost"_s);
        ASSERT_NE(tasksHost, nullptr);
        QQuickItem *calendarHost = nullptr;
        for (QQuickItem *host : tasksHost->parentItem()->childItems()) {
            if (host->objectName() == u"sectionHost" && host->property("section").toInt() == int(AppSection::Calendar))
                calendarHost = host;
        }
        ASSERT_NE(calendarHost, nullptr);
        const auto calendarView = [calendarHost] { return calendarHost->property("item").value<QQuickItem *>(); };
        // Whether the item holds one with that name, shown or not.
        const std::function<bool(const QQuickItem *)> holdsPart = [&](const QQuickItem *item) {
            const QList<QQuickItem *> children = item->childItems();
            return item->objectName() == test.viewPart || std::any_of(children.cbegin(), children.cend(), holdsPart);
        };
        tasksHost->forceActiveFocus();

        ASSERT_TRUE(QTest::qWaitFor([&] { return calendarView() && holdsPart(calendarView()); }, 5000));
        WindowFixture::settle();
        QQuickItem *builtAhead = calendarView();
        EXPECT_FALSE(calendarHost->isVisible());
        EXPECT_TRUE(tasksHost->isVisible());
        EXPECT_TRUE(tasksHost->hasActiveFocus());
        EXPECT_EQ(fixture.appState.section(), AppSection::Tasks);

        QTest::keyClick(window, Qt::Key_2, Qt::ControlModifier);
        WindowFixture::settle();
        EXPECT_TRUE(calendarHost->isVisible());
        EXPECT_TRUE(calendarHost->hasActiveFocus());
        // The keys land on the days the mode shows, not on the toolbar's mode picker.
        const auto keysInModeView = [window] {
            for (const QQuickItem *item = window->activeFocusItem(); item; item = item->parentItem()) {
                if (item->objectName() == u"calendarModeView")
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(keysInModeView()) << window->activeFocusItem()->metaObject()->className();
        EXPECT_EQ(calendarView(), builtAhead);
        const QList<QQuickItem *> shownParts = SceneItems::allVisible(
            window->contentItem(), [&test](const QQuickItem &item) { return item.objectName() == test.viewPart; });
        EXPECT_EQ(shownParts.size(), test.shownParts);
        EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
    }
}

// Ctrl+K completes or reopens the selected task in the task list and nothing else; search is
// Ctrl+F in every section.
TEST(MainWindowsTest, CtrlKOnlyCompletesTheSelectedTaskAndCtrlFSearches)
{
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    TaskItem *task = TaskBuilder(fixture.container->mainContext()).titled(u"Book the hotel"_s).build();
    fixture.appState.setSelectedTaskID(task->id());
    for (const AppSection section : { AppSection::Tasks, AppSection::Calendar }) {
        SCOPED_TRACE(int(section));
        fixture.appState.setSection(section);
        WindowFixture::settle();

        QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
        WindowFixture::settle();
        EXPECT_FALSE(fixture.appState.searchPresented());
        EXPECT_EQ(task->isCompleted(), section == AppSection::Tasks);

        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        WindowFixture::settle();
        EXPECT_TRUE(fixture.appState.searchPresented());
        fixture.appState.setSearchPresented(false);
        task->setIsCompleted(false);
    }
}
