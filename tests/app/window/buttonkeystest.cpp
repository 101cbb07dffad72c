#include "app/focus/pomodorocontroller.h"
#include "app/tray/traypanelwindow.h"
#include "app/window/mainwindows.h"
#include "core/models/appsection.h"
#include "core/models/calendarmode.h"
#include "core/models/taskitem.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/calendarscene.h"
#include "tests/app/support/detailscene.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// The kind of a QML item: its type's name without the engine's suffix.
bool isKind(const QQuickItem &item, const QString &kind)
{
    const QString type = QString::fromLatin1(item.metaObject()->className());
    return type == kind || type.startsWith(kind + u"_QML"_s);
}

// The control of an item the keys can reach: the item itself, or its first button that takes them
// (a tray habit row is pressed through its check-in ring).
QQuickItem *keyControl(QQuickItem *item)
{
    if (item->activeFocusOnTab())
        return item;
    return SceneItems::firstVisible(item, [](const QQuickItem &candidate) {
        return candidate.inherits("QQuickAbstractButton") && candidate.activeFocusOnTab();
    });
}

// Whether a menu of the button's own is open, which Space opens on a menu button.
bool opensItsMenu(const QQuickItem &button)
{
    const QList<QObject *> menus = button.findChildren<QObject *>();
    return std::ranges::any_of(menus, [](const QObject *child) {
        return child->inherits("QQuickMenu") && child->property("opened").toBool();
    });
}

// Return and Enter on every kind of Qt Quick button press it as Space does, before a row or a sheet
// around it that takes Return; a check box or a switch passes Return on to them, and a button's own
// Return handler keeps the key.
TEST(ButtonKeysTest, ReturnAndEnterPressEveryKindOfButtonOnceAndNotTheRowAroundIt)
{
    struct Case {
        const char *kind;
        const char *button;
        bool presses;
    };
    const Case cases[] = {
        { "Button", "Button { text: \"Save\" }", true },
        { "AbstractButton", "AbstractButton { width: 20; height: 20 }", true },
        { "ToolButton", "ToolButton { text: \"More\" }", true },
        { "RoundButton", "RoundButton { text: \"+\" }", true },
        { "ItemDelegate", "ItemDelegate { text: \"Row\" }", true },
        { "TabButton", "TabButton { text: \"Tab\" }", true },
        { "RadioButton", "RadioButton { text: \"Choice\" }", true },
        { "checkable Button", "Button { text: \"Bold\"; checkable: true }", true },
        { "CheckBox", "CheckBox { text: \"Remember\" }", false },
        { "Switch", "Switch { text: \"On\" }", false },
        { "a Return of its own",
          "Button { text: \"Own\"; property int own: 0; Keys.onReturnPressed: own++;"
          " Keys.onEnterPressed: own++ }",
          false },
    };
    QmlWarningCapture warnings;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << warnings.report();
    for (const Case &c : cases) {
        for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
            SCOPED_TRACE(std::string(c.kind) + (key == Qt::Key_Return ? " Return" : " Enter"));
            QQmlComponent component(qmlEngine(window));
            component.setData("import QtQuick\nimport QtQuick.Controls\n"
                              "FocusScope { property int rowReturns: 0; property int shortcuts: 0; z: 100;"
                              " width: 200; height: 60;"
                              " Keys.onReturnPressed: rowReturns++; Keys.onEnterPressed: rowReturns++;"
                              " Shortcut { sequences: [\"Return\", \"Enter\"]; onActivated: shortcuts++ }\n"
                                  + QByteArray(c.button) + "\n}",
                              QUrl(u"qrc:/tests/ButtonRow.qml"_s));
            std::unique_ptr<QObject> created(component.create());
            auto *row = qobject_cast<QQuickItem *>(created.get());
            ASSERT_NE(row, nullptr) << qPrintable(component.errorString());
            row->setParentItem(window->contentItem());
            QQuickItem *button = row->childItems().constLast();
            QSignalSpy clicks(button, SIGNAL(clicked()));
            button->forceActiveFocus(Qt::TabFocusReason);
            WindowFixture::settle();
            ASSERT_TRUE(button->hasActiveFocus());

            QTest::keyClick(window, key);
            WindowFixture::settle();

            EXPECT_EQ(clicks.count(), c.presses ? 1 : 0);
            const bool ownHandler = button->property("own").isValid();
            EXPECT_EQ(button->property("own").toInt(), ownHandler ? 1 : 0);
            // A control that doesn't press leaves Return to the sheet's default button.
            const int passedOn = row->property("rowReturns").toInt() + row->property("shortcuts").toInt();
            EXPECT_EQ(passedOn, c.presses || ownHandler ? 0 : 1);
        }
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The window's own buttons, each kind where a user meets it, pressed by Return with the keys on
// them: each does what a click (or, for a menu button, Space) does.
TEST(ButtonKeysTest, ReturnPressesEachKindOfTheWindowsButtons)
{
    struct Case {
        const char16_t *kind;
        std::function<void(WindowFixture &, QQuickWindow &)> show;
        bool inTrayPanel = false;
        // What Space does on it when that is no click: a signal of the found item.
        const char *pressSignal = nullptr;
    };
    const auto section = [](AppSection shown) {
        return [shown](WindowFixture &f, QQuickWindow &) { f.appState.setSection(shown); };
    };
    const auto calendar = [](CalendarMode mode) {
        return [mode](WindowFixture &f, QQuickWindow &) {
            f.appState.setSection(AppSection::Calendar);
            f.appState.setCalendarMode(mode);
        };
    };
    const auto detail = [](WindowFixture &f, QQuickWindow &) {
        f.appState.setSelectedTaskID(DetailScene::simpleTask(f.container->mainContext())->id());
    };
    const auto datePopover = [detail](WindowFixture &f, QQuickWindow &window) {
        detail(f, window);
        WindowFixture::settle();
        SceneItems::click(&window, SceneItems::visibleNamed(window.contentItem(), u"dateButton"_s));
    };
    const auto garden = [](WindowFixture &f, QQuickWindow &window) {
        f.appState.setSection(AppSection::Pomodoro);
        WindowFixture::settle();
        window.findChild<PomodoroController *>()->setTab(PomodoroController::GroveTab);
    };
    const auto habits = [](WindowFixture &f, QQuickWindow &) {
        f.seedHabits();
        f.appState.setSection(AppSection::Habits);
    };
    const auto trayTab = [](const QString &tab) {
        return [tab](WindowFixture &f, QQuickWindow &) {
            f.seedHabits();
            f.windows->trayPanel().open(QRect());
            f.windows->trayPanelController().chooseTab(tab);
        };
    };
    const Case cases[] = {
        // In a row of a list that opens its item on Return.
        { u"TaskCheckCircle",
          [calendar](WindowFixture &f, QQuickWindow &window) {
              CalendarScene::seed(f);
              calendar(CalendarMode::Agenda)(f, window);
          } },
        { u"IconButton", detail },
        { u"MenuButton", datePopover },
        { u"HabitMonthButton", habits },
        { u"GroveIconButton", section(AppSection::Pomodoro) },
        { u"GroveMenuButton", section(AppSection::Pomodoro) },
        { u"GroveFilterMenu", garden },
        { u"AgendaAllDayChip", calendar(CalendarMode::Agenda) },
        { u"CalendarMiniMonth", calendar(CalendarMode::Year) },
        { u"TrayFooterButton", trayTab(u"tasks"_s), true },
        { u"TrayHabitTabRow", trayTab(u"habits"_s), true, SIGNAL(checkInRequested()) },
    };
    for (const Case &c : cases) {
        const QString kind = QString::fromUtf16(c.kind);
        SCOPED_TRACE(kind.toStdString());
        QmlWarningCapture warnings;
        WindowFixture fixture;
        QQuickWindow *main = fixture.openWindow();
        ASSERT_NE(main, nullptr) << warnings.report();
        c.show(fixture, *main);
        WindowFixture::settle();
        QQuickWindow *window = c.inTrayPanel ? fixture.windows->trayPanel().window() : main;
        ASSERT_NE(window, nullptr);
        QQuickItem *found = SceneItems::firstVisible(window->contentItem(),
                                                     [&kind](const QQuickItem &item) { return isKind(item, kind); });
        ASSERT_NE(found, nullptr);
        QQuickItem *button = keyControl(found);
        ASSERT_NE(button, nullptr);
        QSignalSpy clicks(button, SIGNAL(clicked()));
        QSignalSpy pressed(found, c.pressSignal ? c.pressSignal : SIGNAL(clicked()));
        button->forceActiveFocus(Qt::TabFocusReason);
        WindowFixture::settle();
        ASSERT_TRUE(button->hasActiveFocus());

        QTest::keyClick(window, Qt::Key_Return);
        WindowFixture::settle();

        if (c.pressSignal)
            EXPECT_EQ(pressed.count(), 1);
        else
            EXPECT_TRUE(clicks.count() == 1 || (clicks.isEmpty() && opensItsMenu(*button))) << clicks.count();
        // The tray's "open" brings the main window forward, which offscreen Qt can't raise, and says so.
        if (std::ranges::all_of(warnings.warnings(),
                                [](const QString &warning) { return warning.contains(u"support raise()"_s); }))
            warnings.clear();
        EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
    }
}
} // namespace
