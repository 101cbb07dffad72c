#include "app/window/mainwindows.h"
#include "core/models/appsection.h"
#include "core/models/calendarmode.h"
#include "core/models/externalevent.h"
#include "core/models/sidebaritem.h"
#include "core/models/tasklist.h"
#include "core/support/theme/spokennames.h"
#include "platform/calendar.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/calendarscene.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/screenreader.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"

#include <QAccessible>
#include <QKeySequence>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
// The main window driven by the keys with a screen reader on: what the tree says after each press
// (role, name, value, the focused node) and what a reader following it says.
class SpokenChangesTest : public ::testing::Test {
protected:
    void open(AppSection section)
    {
        fixture.appState.setSection(section);
        window = fixture.openWindow();
        ASSERT_NE(window, nullptr) << warnings.report();
        ScreenReader::start();
        listener.emplace(window);
    }
    // A key press, and what a reader makes of it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window, key, modifiers);
        WindowFixture::settle();
        listener->follow();
    }
    // Types into what has the keys, and what a reader makes of it.
    void type(const QString &text)
    {
        SceneItems::type(window, text);
        WindowFixture::settle();
        listener->follow();
    }
    // Whether the keys are in the item of that name.
    [[nodiscard]] bool focusIsIn(const QString &name) const
    {
        for (const QQuickItem *item = window->activeFocusItem(); item; item = item->parentItem()) {
            if (item->objectName() == name)
                return true;
        }
        return false;
    }
    // Presses Tab until the keys reach the item of that name; false when a whole round misses it.
    bool tabTo(const QString &name)
    {
        for (int pressed = 0; pressed < 200; ++pressed) {
            press(Qt::Key_Tab);
            if (focusIsIn(name))
                return true;
        }
        return false;
    }
    // Puts the keys on the calendar's mode picker, from where Tab walks into the days, as from the
    // window's start before the section took them; false when it doesn't show.
    bool keysOnToolbar()
    {
        QQuickItem *picker = SceneItems::visibleNamed(window->contentItem(), u"calendarModePicker"_s);
        if (picker == nullptr)
            return false;
        picker->forceActiveFocus(Qt::TabFocusReason);
        WindowFixture::settle();
        return picker->hasActiveFocus();
    }
    // Presses Tab until the keys are on an item for which wanted holds.
    bool tabUntil(const std::function<bool(QQuickItem &)> &wanted)
    {
        for (int pressed = 0; pressed < 200; ++pressed) {
            press(Qt::Key_Tab);
            if (QQuickItem *item = window->activeFocusItem(); item && wanted(*item))
                return true;
        }
        return false;
    }
    [[nodiscard]] QAccessibleInterface *focusedNode() const { return ScreenReader::focusedNodeUnder(window); }
    // The shown nodes of the window for which wanted holds, in the reader's order.
    [[nodiscard]] QList<QAccessibleInterface *> nodes(const std::function<bool(QAccessibleInterface &)> &wanted) const
    {
        QList<QAccessibleInterface *> found;
        for (QAccessibleInterface *node : ScreenReader::nodesUnder(window)) {
            if (!node->state().invisible && wanted(*node))
                found.append(node);
        }
        return found;
    }
    [[nodiscard]] QStringList namesOf(QAccessible::Role role) const
    {
        QStringList names;
        for (QAccessibleInterface *node : nodes([role](QAccessibleInterface &node) { return node.role() == role; }))
            names.append(node->text(QAccessible::Name));
        return names;
    }
    [[nodiscard]] QQuickItem *named(const QString &name) const
    {
        return SceneItems::visibleNamed(window->contentItem(), name);
    }

    QmlWarningCapture warnings;
    WindowFixture fixture;
    QQuickWindow *window = nullptr;
    std::optional<ScreenReader::Listener> listener;
};

// Each stepper of the Focus settings is a spin box that reads its number, its range and, in its
// name, its unit; each arrow press is heard as the new number.
TEST_F(SpokenChangesTest, SettingsSteppersReadTheirValueAndUnitAndSpeakEachStep)
{
    fixture.appState.setSettingsTab(u"focus"_s);
    fixture.appState.setSettingsPresented(true);
    open(AppSection::Tasks);
    struct Stepper {
        QString name;
        QString spokenName;
        int value;
        int minimum;
        int maximum;
        // What Up, then Down twice, are heard as.
        QStringList heard;
    };
    const Stepper steppers[] = {
        { u"focusLengthStepper"_s, u"Focus, in minutes"_s, 25, 5, 180, { u"26"_s, u"25"_s, u"24"_s } },
        { u"longBreakEveryStepper"_s, u"Long break after, in sessions"_s, 4, 2, 8, { u"5"_s, u"4"_s, u"3"_s } },
        { u"pauseGraceStepper"_s, u"Pause grace, in seconds"_s, 60, 0, 300, { u"75"_s, u"60"_s, u"45"_s } },
    };
    for (const Stepper &c : steppers) {
        SCOPED_TRACE(c.name.toStdString());
        ASSERT_TRUE(tabTo(c.name));
        QAccessibleInterface *node = focusedNode();
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->object(), named(c.name));
        EXPECT_EQ(node->role(), QAccessible::SpinBox);
        EXPECT_EQ(node->text(QAccessible::Name), c.spokenName);
        ASSERT_NE(node->valueInterface(), nullptr);
        EXPECT_EQ(node->valueInterface()->currentValue().toInt(), c.value);
        EXPECT_EQ(node->valueInterface()->minimumValue().toInt(), c.minimum);
        EXPECT_EQ(node->valueInterface()->maximumValue().toInt(), c.maximum);
        (void)listener->spoken();

        press(Qt::Key_Up);
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        EXPECT_EQ(listener->spoken(), c.heard);
        // The tree holds what was heard last.
        EXPECT_EQ(node->valueInterface()->currentValue().toString(), c.heard.last());
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// A tab list says which tab is on as the keys arrive and after each arrow: the chosen tab is the
// focused node, selected, and the reader is told of each new one.
TEST_F(SpokenChangesTest, TabListsSayWhichTabIsOnAndSpeakOnArrows)
{
    fixture.appState.setCalendarMode(CalendarMode::Month);
    open(AppSection::Calendar);
    struct TabList {
        const char *what;
        std::function<void()> show;
        QString name;
        QString firstTab;
        Qt::Key next;
        QString nextTab;
    };
    const TabList lists[] = {
        { "the calendar's modes", [] {}, u"calendarModePicker"_s, u"Month"_s, Qt::Key_Right, u"Week"_s },
        { "the grove's sections", [&] { fixture.appState.setSection(AppSection::Pomodoro); }, u"groveSections"_s,
          u"Timer"_s, Qt::Key_Right, u"Grove"_s },
        { "the timer's mode",
          [&] {
              // Back on the timer page, whose mode switch shows while no session runs.
              press(Qt::Key_Left);
          },
          u"timerModePicker"_s, u"Focus"_s, Qt::Key_Right, u"Short Break"_s },
        { "the settings rail",
          [&] {
              fixture.appState.setSettingsTab(u"general"_s);
              fixture.appState.setSettingsPresented(true);
          },
          u"settingsRail"_s, u"General"_s, Qt::Key_Down, u"Appearance"_s },
    };
    for (const TabList &c : lists) {
        SCOPED_TRACE(c.what);
        c.show();
        WindowFixture::settle();
        (void)listener->spoken();
        ASSERT_TRUE(tabTo(c.name));
        QAccessibleInterface *node = focusedNode();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), QAccessible::PageTab);
        EXPECT_EQ(node->text(QAccessible::Name), c.firstTab);
        EXPECT_TRUE(node->state().selected);
        EXPECT_TRUE(listener->spoken().contains(c.firstTab + u", selected"_s));

        press(c.next);
        node = focusedNode();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(QAccessible::Name), c.nextTab);
        EXPECT_TRUE(node->state().selected);
        EXPECT_EQ(listener->spoken(), QStringList { c.nextTab + u", selected"_s });
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The week's items are Tab stops named by what they are, and Return edits a task as a click does;
// the agenda is one Tab stop whose arrows move a row a reader hears by its item's name, and each
// task's check button names its task.
TEST_F(SpokenChangesTest, WeekItemsAndAgendaRowsAreReachedByTheKeysAndNamed)
{
    CalendarScene::seed(fixture);
    fixture.appState.setCalendarMode(CalendarMode::Week);
    open(AppSection::Calendar);
    // A timed event, a timed task and an all-day task of today's week, which says its day.
    const Calendar calendar = Calendar::current();
    const QString thursday = calendar.locale().toString(QDate(2026, 3, 12), QLocale::LongFormat);
    const std::pair<QString, QString> items[] = {
        { u"Stand-up"_s, u"Stand-up"_s },
        { u"Quarterly report"_s, u"Quarterly report"_s },
        { u"Water the plants"_s, u"Water the plants, all day, "_s + thursday },
    };
    for (const auto &[title, name] : items) {
        SCOPED_TRACE(title.toStdString());
        ASSERT_TRUE(
            tabUntil([&wanted = title](QQuickItem &item) { return item.property("title").toString() == wanted; }));
        QAccessibleInterface *node = focusedNode();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), QAccessible::Button);
        EXPECT_EQ(node->text(QAccessible::Name), name);
        EXPECT_TRUE(listener->spoken().contains(name));
    }
    ASSERT_TRUE(tabUntil([](QQuickItem &item) { return item.property("title").toString() == u"Quarterly report"_s; }));
    press(Qt::Key_Return);
    const QObject *editor = window->findChild<QObject *>(u"miniEditorPopup"_s);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([editor] { return editor->property("opened").toBool(); }));
    press(Qt::Key_Escape);

    // The agenda chosen with the keys on the mode picker, which keeps them.
    ASSERT_TRUE(tabTo(u"calendarModePicker"_s));
    fixture.appState.setCalendarMode(CalendarMode::Agenda);
    WindowFixture::settle();
    (void)listener->spoken();
    ASSERT_TRUE(tabTo(u"agendaList"_s));
    QAccessibleInterface *row = focusedNode();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_EQ(row->text(QAccessible::Name), u"Stand-up"_s);
    EXPECT_TRUE(listener->spoken().contains(u"Stand-up"_s));
    // Down reads each next row, the day's task among them, and goes on over the next day's header
    // to its first timed item.
    QStringList rows;
    for (int pressed = 0; pressed < 8 && !rows.contains(u"Design review"_s); ++pressed) {
        press(Qt::Key_Down);
        row = focusedNode();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->role(), QAccessible::ListItem);
        EXPECT_TRUE(row->state().selected);
        rows.append(row->text(QAccessible::Name));
    }
    EXPECT_TRUE(rows.contains(u"Quarterly report"_s)) << rows.join(u", "_s).toStdString();
    EXPECT_TRUE(rows.contains(u"Design review"_s)) << rows.join(u", "_s).toStdString();
    EXPECT_EQ(listener->spoken(), rows);
    const QStringList checks = namesOf(QAccessible::CheckBox);
    EXPECT_TRUE(checks.contains(u"Complete Quarterly report"_s)) << checks.join(u", "_s).toStdString();
    EXPECT_FALSE(checks.contains(u"Mark complete"_s)) << checks.join(u", "_s).toStdString();
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Return on a month's day opens it with the keys on its first item, the day; Return on a task
// there opens the named mini editor with the keys on its title, and its closing gives them back
// to the task, or, where the task went with it, to the day; Escape goes back to the month, on
// the day it opened.
TEST_F(SpokenChangesTest, TheCalendarsDayAndMiniEditorTakeTheKeysAndGiveThemBack)
{
    CalendarScene::seed(fixture);
    fixture.appState.setCalendarMode(CalendarMode::Month);
    open(AppSection::Calendar);
    ASSERT_TRUE(keysOnToolbar());
    ASSERT_TRUE(tabTo(u"calendarMonthView"_s));
    QAccessibleInterface *node = focusedNode();
    ASSERT_NE(node, nullptr);
    const QString today = node->text(QAccessible::Name);
    ASSERT_TRUE(today.startsWith(u"Today, "_s)) << today.toStdString();
    (void)listener->spoken();

    press(Qt::Key_Return);
    ASSERT_EQ(fixture.appState.calendarMode(), CalendarMode::Day);
    ASSERT_TRUE(focusIsIn(u"calendarModeView"_s));
    node = focusedNode();
    ASSERT_NE(node, nullptr);
    const QString day = node->text(QAccessible::Name);
    EXPECT_EQ(node->role(), QAccessible::Button);
    EXPECT_FALSE(day.isEmpty());
    EXPECT_TRUE(today.contains(day)) << day.toStdString();
    EXPECT_EQ(listener->spoken(), QStringList { day });

    // The editor is built as it first opens.
    const QObject *editor = nullptr;
    const auto isTask = [](QQuickItem &item) { return item.property("title").toString() == u"Quarterly report"_s; };
    const struct {
        const char *what;
        std::function<void()> close;
        QString keysBackOn;
    } closings[] = {
        { "Escape", [this] { press(Qt::Key_Escape); }, u"Quarterly report"_s },
        { "Move to Trash",
          [this] {
              ASSERT_TRUE(tabUntil([](QQuickItem &item) { return item.objectName() == u"miniEditorTrash"_s; }));
              (void)listener->spoken();
              press(Qt::Key_Return);
          },
          day },
    };
    for (const auto &closing : closings) {
        SCOPED_TRACE(closing.what);
        ASSERT_TRUE(tabUntil(isTask));
        (void)listener->spoken();
        press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([this, &editor] {
            editor = window->findChild<QObject *>(u"miniEditorPopup"_s);
            return editor && editor->property("opened").toBool();
        }));
        WindowFixture::settle();
        listener->follow();
        node = focusedNode();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), QAccessible::EditableText);
        EXPECT_EQ(node->text(QAccessible::Name), u"Task title"_s);
        EXPECT_EQ(node->text(QAccessible::Value), u"Quarterly report"_s);
        QString dialog;
        for (QAccessibleInterface *up = node->parent(); up && dialog.isEmpty(); up = up->parent()) {
            if (up->role() == QAccessible::Dialog)
                dialog = up->text(QAccessible::Name);
        }
        EXPECT_EQ(dialog, u"Edit Task"_s);
        EXPECT_EQ(listener->spoken(), QStringList { u"Task title"_s });

        closing.close();
        ASSERT_TRUE(QTest::qWaitFor([&editor] { return !editor->property("visible").toBool(); }));
        WindowFixture::settle();
        listener->follow();
        node = focusedNode();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(QAccessible::Name), closing.keysBackOn);
        EXPECT_EQ(listener->spoken().value(0), closing.keysBackOn);
    }

    press(Qt::Key_Escape);
    EXPECT_EQ(fixture.appState.calendarMode(), CalendarMode::Month);
    node = focusedNode();
    ASSERT_NE(node, nullptr);
    // The day, one task fewer.
    EXPECT_TRUE(node->text(QAccessible::Name).startsWith(u"Today, "_s + day + u", 1 task"_s))
        << node->text(QAccessible::Name).toStdString();
    EXPECT_TRUE(focusIsIn(u"calendarMonthView"_s));

    // The week, chosen while the keys are in the month, takes them on its first day; a day opened
    // there gives them back to that day as Escape leaves it.
    (void)listener->spoken();
    fixture.appState.setCalendarMode(CalendarMode::Week);
    WindowFixture::settle();
    listener->follow();
    node = focusedNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Button);
    EXPECT_EQ(listener->spoken(), QStringList { node->text(QAccessible::Name) });
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    node = focusedNode();
    ASSERT_NE(node, nullptr);
    const QString weekDay = node->text(QAccessible::Name);
    (void)listener->spoken();
    press(Qt::Key_Return);
    ASSERT_EQ(fixture.appState.calendarMode(), CalendarMode::Day);
    press(Qt::Key_Escape);
    EXPECT_EQ(fixture.appState.calendarMode(), CalendarMode::Week);
    node = focusedNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(QAccessible::Name), weekDay);
    EXPECT_EQ(listener->spoken(), (QStringList { weekDay, weekDay }));

    // A task the editor moves to the next day: Escape gives the keys to its block there, not to
    // the week's first day.
    ASSERT_TRUE(tabUntil([](QQuickItem &item) { return item.property("title").toString() == u"Dentist"_s; }));
    press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&editor] { return editor->property("opened").toBool(); }));
    ASSERT_TRUE(tabTo(u"miniEditorNextDay"_s));
    press(Qt::Key_Space);
    (void)listener->spoken();
    press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&editor] { return !editor->property("visible").toBool(); }));
    WindowFixture::settle();
    listener->follow();
    node = focusedNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(QAccessible::Name), u"Dentist"_s);
    EXPECT_EQ(listener->spoken().value(0), u"Dentist"_s);
    QString columnDay;
    for (const QQuickItem *item = window->activeFocusItem(); item && columnDay.isEmpty(); item = item->parentItem()) {
        if (item->objectName() == u"dayColumn")
            columnDay = item->property("controller").value<QObject *>()->property("day").toDateTime().toString(u"d"_s);
    }
    EXPECT_EQ(columnDay, u"12"_s);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Return on an event's row of the agenda opens its popover with the keys, and a reader hears the
// event's title, then its time, place, repetition and calendar; Escape closes it and hands the
// keys back to the row. A section's shortcut works while it is up and takes it away with the
// calendar. A month chip's popover, opened by the mouse, closes on Escape too. The popover had
// no keys and no place in the reader's tree, and only a click closed it.
TEST_F(SpokenChangesTest, AnEventsPopoverTakesTheKeysIsReadAndGivesThemBack)
{
    CalendarScene::seed(fixture);
    for (ExternalEvent *event : fixture.container->mainContext().fetch<ExternalEvent>().valueOr({})) {
        if (event->title() == u"Stand-up")
            event->setRecurrenceText(u"Every weekday"_s);
    }
    fixture.appState.setCalendarMode(CalendarMode::Agenda);
    open(AppSection::Calendar);
    const auto shownDialogs = [this] { return namesOf(QAccessible::Dialog); };
    ASSERT_TRUE(keysOnToolbar());
    ASSERT_TRUE(tabTo(u"agendaList"_s));
    ASSERT_NE(focusedNode(), nullptr);
    ASSERT_EQ(focusedNode()->text(QAccessible::Name), u"Stand-up"_s);
    (void)listener->spoken();

    press(Qt::Key_Return);
    QAccessibleInterface *node = focusedNode();
    ASSERT_NE(node, nullptr);
    while (node && node->role() != QAccessible::Dialog)
        node = node->parent();
    ASSERT_NE(node, nullptr) << "the keys are not in the popover";
    EXPECT_EQ(node->text(QAccessible::Name), u"Stand-up"_s);
    const QString details = node->text(QAccessible::Description);
    for (const QString &part : { u"9:00"_s, u"Room 4"_s, u"Every weekday"_s, u"Team calendar"_s })
        EXPECT_TRUE(details.contains(part)) << details.toStdString();
    EXPECT_EQ(listener->spoken().value(0), u"Stand-up"_s);

    press(Qt::Key_Escape);
    EXPECT_TRUE(shownDialogs().isEmpty()) << shownDialogs().join(u", "_s).toStdString();
    EXPECT_TRUE(focusIsIn(u"agendaList"_s));
    ASSERT_NE(focusedNode(), nullptr);
    EXPECT_EQ(focusedNode()->text(QAccessible::Name), u"Stand-up"_s);
    EXPECT_EQ(listener->spoken(), QStringList { u"Stand-up"_s });

    press(Qt::Key_Return);
    ASSERT_EQ(shownDialogs(), QStringList { u"Stand-up"_s });
    press(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(fixture.appState.section(), AppSection::Tasks);
    EXPECT_TRUE(shownDialogs().isEmpty()) << shownDialogs().join(u", "_s).toStdString();

    fixture.appState.setCalendarMode(CalendarMode::Month);
    fixture.appState.setSection(AppSection::Calendar);
    WindowFixture::settle();
    QQuickItem *chip = SceneItems::firstVisible(window->contentItem(), [](const QQuickItem &item) {
        return item.objectName() == u"eventChip" && item.property("event").value<QObject *>()
            && item.property("event").value<QObject *>()->property("title") == u"Design review"_s;
    });
    ASSERT_NE(chip, nullptr);
    SceneItems::click(window, chip);
    ASSERT_EQ(shownDialogs(), QStringList { u"Design review"_s });
    press(Qt::Key_Escape);
    EXPECT_TRUE(shownDialogs().isEmpty()) << shownDialogs().join(u", "_s).toStdString();

    // The mini editor, which held back the section shortcuts while it was up.
    fixture.appState.setCalendarMode(CalendarMode::Agenda);
    WindowFixture::settle();
    // The keys were in the month as the mode changed: the agenda takes them.
    ASSERT_TRUE(focusIsIn(u"agendaList"_s));
    for (int pressed = 0; pressed < 8 && focusedNode()->text(QAccessible::Name) != u"Quarterly report"; ++pressed)
        press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_EQ(shownDialogs(), QStringList { u"Edit Task"_s });
    press(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(fixture.appState.section(), AppSection::Tasks);
    EXPECT_TRUE(shownDialogs().isEmpty()) << shownDialogs().join(u", "_s).toStdString();
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The task list is one Tab stop a reader meets by the view's name, also before a row is chosen.
// Escape on an empty quick add hands it the keys, or, where the view has no rows, the header's
// controls. A Delete from a row's menu says what went and selects the row that takes its place,
// as the Delete key does.
TEST_F(SpokenChangesTest, TheTaskListKeepsTheKeysNamedThroughEscapeAndAMenusDelete)
{
    fixture.appState.setSidebarSelection(SidebarItem::all());
    open(AppSection::Tasks);
    const auto title = [this] { return named(u"taskListTitle"_s)->property("text").toString(); };
    ASSERT_TRUE(tabTo(u"quickAddField"_s));
    (void)listener->spoken();
    press(Qt::Key_Escape);
    ASSERT_TRUE(focusIsIn(u"taskList"_s));
    QAccessibleInterface *node = focusedNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::List);
    EXPECT_EQ(node->text(QAccessible::Name), title());
    EXPECT_EQ(listener->spoken(), QStringList { title() });

    press(Qt::Key_Down);
    press(Qt::Key_Down);
    const QString second = focusedNode()->text(QAccessible::Name);
    press(Qt::Key_Up);
    const QString first = focusedNode()->text(QAccessible::Name);
    ASSERT_NE(first, second);
    (void)listener->spoken();
    press(Qt::Key_Menu);
    const auto entryWithKeys = [this] {
        const QQuickItem *item = window->activeFocusItem();
        return item ? item->property("text").toString() : QString();
    };
    for (int pressed = 0; pressed < 20 && !entryWithKeys().startsWith(u"Delete"_s); ++pressed)
        press(Qt::Key_Down);
    ASSERT_TRUE(entryWithKeys().startsWith(u"Delete"_s)) << entryWithKeys().toStdString();
    (void)listener->spoken();
    press(Qt::Key_Return);
    EXPECT_TRUE(focusIsIn(u"taskList"_s));
    node = focusedNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(QAccessible::Name), second);
    EXPECT_TRUE(node->state().selected);
    EXPECT_EQ(listener->spoken(), (QStringList { u"Moved %1 to the Trash"_s.arg(first), second }));

    // A list whose only task goes by Delete.
    const QList<TaskList *> lists = fixture.container->mainContext().fetch<TaskList>().valueOr({});
    const auto work = std::ranges::find_if(lists, [](const TaskList *list) { return list->name() == u"Work"; });
    ASSERT_NE(work, lists.end());
    fixture.appState.setSidebarSelection(SidebarItem::list((*work)->id()));
    WindowFixture::settle();
    ASSERT_TRUE(tabTo(u"taskList"_s));
    press(Qt::Key_Down);
    (void)listener->spoken();
    press(Qt::Key_Delete);
    // The keys go to what the empty view says, which a reader hears after the move, and Tab goes
    // on from the list's place: backwards, to the quick-add field just above it.
    EXPECT_EQ(listener->spoken(),
              (QStringList { u"Moved Draft the quarterly report to the Trash"_s, u"No tasks in this list"_s }));
    EXPECT_TRUE(focusIsIn(u"taskListEmptyState"_s));
    press(Qt::Key_Backtab);
    ASSERT_TRUE(focusIsIn(u"quickAddField"_s));
    press(Qt::Key_Escape);
    EXPECT_TRUE(focusIsIn(u"taskListHeader"_s));
    node = focusedNode();
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->text(QAccessible::Name).isEmpty());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Completing the selected task by its keys, Space or Ctrl+K, is said: the row that takes its
// place was all a reader heard.
TEST_F(SpokenChangesTest, CompletingTheSelectedTaskByKeysIsSaid)
{
    fixture.appState.setSidebarSelection(SidebarItem::all());
    open(AppSection::Tasks);
    ASSERT_TRUE(tabTo(u"taskList"_s));
    for (const auto &[key, modifiers] : { std::pair { Qt::Key_Space, Qt::KeyboardModifiers() },
                                          std::pair { Qt::Key_K, Qt::KeyboardModifiers(Qt::ControlModifier) } }) {
        SCOPED_TRACE(QKeySequence(QKeyCombination(modifiers, key)).toString().toStdString());
        press(Qt::Key_Down);
        QAccessibleInterface *node = focusedNode();
        ASSERT_NE(node, nullptr);
        const QString title = node->text(QAccessible::Name);
        (void)listener->spoken();
        press(key, modifiers);
        const QStringList said = listener->spoken();
        EXPECT_EQ(said.value(0), u"Completed %1"_s.arg(title)) << said.join(u" | "_s).toStdString();
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// What a reader missed: an agenda event's row says its day and time (every occurrence of a weekly
// event read the same), the mini editor's day is read with its value and a day button's move is
// said, and "Delete all data" says what goes and what stays.
TEST_F(SpokenChangesTest, AgendaEventsTheMiniEditorsDayAndTheDeleteWarningReachTheReader)
{
    CalendarScene::seed(fixture);
    fixture.appState.setCalendarMode(CalendarMode::Agenda);
    open(AppSection::Calendar);
    const auto dialogNamed = [this](const QString &name) {
        const QList<QAccessibleInterface *> found = nodes([&name](QAccessibleInterface &node) {
            return node.role() == QAccessible::Dialog && node.text(QAccessible::Name) == name;
        });
        return found.value(0);
    };

    ASSERT_TRUE(keysOnToolbar());
    ASSERT_TRUE(tabTo(u"agendaList"_s));
    QAccessibleInterface *row = focusedNode();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->text(QAccessible::Name), u"Stand-up"_s);
    EXPECT_EQ(row->text(QAccessible::Description), u"Today, Mar 11, 9:00 AM – 10:00 AM, Team calendar, Room 4"_s);

    for (int pressed = 0; pressed < 8 && focusedNode()->text(QAccessible::Name) != u"Quarterly report"; ++pressed)
        press(Qt::Key_Down);
    ASSERT_EQ(focusedNode()->text(QAccessible::Name), u"Quarterly report"_s);
    press(Qt::Key_Return);
    ASSERT_NE(dialogNamed(u"Edit Task"_s), nullptr);
    QAccessibleInterface *day = ScreenReader::nodeOf(named(u"miniEditorDueDay"_s));
    ASSERT_NE(day, nullptr);
    const QString dayBefore = day->text(QAccessible::Name);
    EXPECT_TRUE(dayBefore.startsWith(u"Due "_s)) << dayBefore.toStdString();
    ASSERT_TRUE(tabTo(u"miniEditorNextDay"_s));
    (void)listener->spoken();
    press(Qt::Key_Space);
    const QString dayAfter = ScreenReader::nodeOf(named(u"miniEditorDueDay"_s))->text(QAccessible::Name);
    EXPECT_NE(dayAfter, dayBefore);
    EXPECT_EQ(listener->spoken(), QStringList { dayAfter });
    press(Qt::Key_Escape);

    fixture.appState.setSettingsTab(u"data"_s);
    fixture.appState.setSettingsPresented(true);
    WindowFixture::settle();
    QObject *erase = window->findChild<QObject *>(u"deleteConfirmSheet"_s);
    ASSERT_NE(erase, nullptr);
    QMetaObject::invokeMethod(erase, "open");
    WindowFixture::settle();
    QAccessibleInterface *sheet = dialogNamed(u"Delete all data"_s);
    ASSERT_NE(sheet, nullptr);
    const QString description = sheet->text(QAccessible::Description);
    EXPECT_TRUE(description.contains(u"cannot be undone"_s)) << description.toStdString();
    EXPECT_TRUE(description.contains(u"backups folder"_s)) << description.toStdString();
    QStringList paragraphs;
    for (QAccessibleInterface *node : ScreenReader::nodesUnder(sheet->object())) {
        if (node->role() == QAccessible::StaticText)
            paragraphs.append(node->text(QAccessible::Name));
    }
    EXPECT_EQ(paragraphs.filter(u"cannot be undone"_s).size(), 1) << paragraphs.join(u" | "_s).toStdString();
    EXPECT_EQ(paragraphs.filter(u"backups folder"_s).size(), 1) << paragraphs.join(u" | "_s).toStdString();
    press(Qt::Key_Escape);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Every screen has a heading, and the texts only the eye got are in the tree: the habit detail's
// name, streak and schedule, the settings' section titles and the sharing card.
TEST_F(SpokenChangesTest, EachScreenHasHeadingsAndItsTextsReachTheReader)
{
    open(AppSection::Tasks);
    const auto textOf = [this](const QString &name) {
        QQuickItem *item = named(name);
        return item ? item->property("text").toString() : QString();
    };
    // What the reader reads for the item of that name: its role and name.
    const auto readAs = [this](const QString &name) -> std::pair<QAccessible::Role, QString> {
        QQuickItem *item = named(name);
        QAccessibleInterface *node = item ? ScreenReader::nodeOf(item) : nullptr;
        return node ? std::pair { node->role(), node->text(QAccessible::Name) }
                    : std::pair { QAccessible::NoRole, QString() };
    };
    struct Screen {
        const char *what;
        std::function<void()> show;
        QStringList headings;
        // Items of these names read as text (a label or a paragraph) what they show.
        QStringList texts = {};
    };
    const Screen screens[] = {
        { "calendar", [&] { fixture.appState.setSection(AppSection::Calendar); }, { u"March 2026"_s } },
        { "matrix", [&] { fixture.appState.setSection(AppSection::Matrix); }, { u"Eisenhower Matrix"_s } },
        { "focus", [&] { fixture.appState.setSection(AppSection::Pomodoro); }, { u"Grove"_s } },
        { "habits",
          [&] { fixture.appState.setSection(AppSection::Habits); },
          { u"Habits"_s, u"Read 20 min"_s },
          { u"detailStreak"_s, u"detailSchedule"_s } },
        { "general settings",
          [&] {
              fixture.appState.setSettingsTab(u"general"_s);
              fixture.appState.setSettingsPresented(true);
          },
          { u"General"_s, u"Startup"_s } },
        { "privacy settings",
          [&] { fixture.appState.setSettingsTab(u"privacy"_s); },
          { u"Privacy & Sharing"_s, u"Set up sharing"_s },
          { u"inviteSubtitle"_s } },
    };
    for (const Screen &screen : screens) {
        SCOPED_TRACE(screen.what);
        screen.show();
        WindowFixture::settle();
        ScreenReader::start();
        const QStringList headings = namesOf(QAccessible::Heading);
        for (const QString &heading : screen.headings)
            EXPECT_TRUE(headings.contains(heading))
                << heading.toStdString() << " not in " << headings.join(u", "_s).toStdString();
        for (const QString &text : screen.texts) {
            SCOPED_TRACE(text.toStdString());
            ASSERT_FALSE(textOf(text).isEmpty());
            const auto [role, name] = readAs(text);
            EXPECT_TRUE(role == QAccessible::StaticText || role == QAccessible::Paragraph) << role;
            EXPECT_EQ(name, textOf(text));
        }
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The small things a reader met: the points chip is a button to the shop, a habit row's hint is
// read once, an add is spoken, the shop reads one entry per item, a search result holds no empty
// or stray text, and Shift+Tab from "Add List" goes back to the lists.
TEST_F(SpokenChangesTest, SmallThingsReadAsTheyShould)
{
    fixture.seedHabits();
    open(AppSection::Tasks);
    struct Check {
        const char *what;
        std::function<void()> run;
    };
    const Check checks[] = {
        { "quick add says what it added",
          [&] {
              ASSERT_TRUE(tabTo(u"quickAddField"_s));
              type(u"Buy milk"_s);
              (void)listener->spoken();
              press(Qt::Key_Return);
              EXPECT_EQ(listener->spoken(), QStringList { u"Added Buy milk"_s });
              // The next line puts the notice away, so the next add is said again.
              type(u"Buy milk"_s);
              press(Qt::Key_Return);
              EXPECT_EQ(listener->spoken(), QStringList { u"Added Buy milk"_s });
              EXPECT_TRUE(focusIsIn(u"quickAddField"_s));
          } },
        { "the list editor's colours and icons are heard by their words as the arrows choose",
          [&] {
              ASSERT_TRUE(tabTo(u"addListButton"_s));
              press(Qt::Key_Return);
              for (const QString &grid : { u"colorSwatches"_s, u"iconGrid"_s }) {
                  SCOPED_TRACE(grid.toStdString());
                  ASSERT_TRUE(tabTo(grid));
                  (void)listener->spoken();
                  press(Qt::Key_Right);
                  const QString chosen = named(grid)->property("selection").toString();
                  const QString word = grid == u"iconGrid" ? SpokenNames::symbol(chosen) : SpokenNames::color(chosen);
                  EXPECT_NE(word, chosen);
                  EXPECT_EQ(listener->spoken(), QStringList { word });
              }
              press(Qt::Key_Escape);
          } },
        { "opening Settings says the sheet and its page before the tab with the keys",
          [&] {
              (void)listener->spoken();
              press(Qt::Key_Comma, Qt::ControlModifier);
              EXPECT_EQ(listener->spoken(), (QStringList { u"Settings, General page"_s, u"General, selected"_s }));
              press(Qt::Key_Escape);
          } },
        { "the layout switch says the layout it shows",
          [&] {
              ASSERT_TRUE(tabTo(u"layoutToggle"_s));
              (void)listener->spoken();
              press(Qt::Key_Space);
              EXPECT_EQ(listener->spoken(), QStringList { u"Board view"_s });
              press(Qt::Key_Space);
              EXPECT_EQ(listener->spoken(), QStringList { u"List view"_s });
          } },
        { "shift+tab from Add List goes back to the lists",
          [&] {
              ASSERT_TRUE(tabTo(u"addListButton"_s));
              press(Qt::Key_Backtab, Qt::ShiftModifier);
              EXPECT_TRUE(focusIsIn(u"sidebarRows"_s)) << window->activeFocusItem()->metaObject()->className();
          } },
        { "a search result reads its title once, with nothing empty or stray inside",
          [&] {
              fixture.appState.setSearchPresented(true);
              WindowFixture::settle();
              // A key at a time, each list of results laid out before the next narrows it.
              for (const QString &key : { u"r"_s, u"e"_s, u"n"_s, u"t"_s }) {
                  type(key);
              }
              ScreenReader::start();
              QQuickItem *row = named(u"searchResultRow"_s);
              ASSERT_NE(row, nullptr);
              QStringList inside;
              for (QAccessibleInterface *node : ScreenReader::nodesUnder(row))
                  inside.append(u"“%1”"_s.arg(node->text(QAccessible::Name)));
              EXPECT_EQ(ScreenReader::nodeOf(row)->text(QAccessible::Name), u"Pay rent"_s);
              EXPECT_TRUE(inside.isEmpty()) << inside.join(u", "_s).toStdString();
              fixture.appState.setSearchPresented(false);
          } },
        { "the points chip is a button that opens the shop",
          [&] {
              fixture.appState.setSection(AppSection::Pomodoro);
              WindowFixture::settle();
              ASSERT_TRUE(tabTo(u"pointsButton"_s));
              QAccessibleInterface *node = focusedNode();
              ASSERT_NE(node, nullptr);
              EXPECT_EQ(node->role(), QAccessible::Button);
              EXPECT_EQ(node->text(QAccessible::Name), u"0 grove points"_s);
              press(Qt::Key_Return);
              EXPECT_NE(named(u"shopPlants"_s), nullptr);
          } },
        { "the shop reads one entry per plant",
          [&] {
              ScreenReader::start();
              QAccessibleInterface *plants = ScreenReader::nodeOf(named(u"shopPlants"_s));
              ASSERT_NE(plants, nullptr);
              EXPECT_EQ(plants->role(), QAccessible::List);
              EXPECT_EQ(plants->text(QAccessible::Name), u"Plants"_s);
              ASSERT_GT(plants->childCount(), 1);
              // Each plant is one entry that says it whole; inside it only its Unlock button.
              for (int i = 0; i < plants->childCount(); ++i) {
                  QAccessibleInterface *plant = plants->child(i);
                  EXPECT_EQ(plant->role(), QAccessible::ListItem);
                  EXPECT_FALSE(plant->text(QAccessible::Name).isEmpty());
                  for (QAccessibleInterface *inside : ScreenReader::nodesUnder(plant->object())) {
                      if (inside->role() == QAccessible::StaticText && inside->parent()->role() != QAccessible::Button)
                          ADD_FAILURE() << plant->text(QAccessible::Name).toStdString() << " holds the text "
                                        << inside->text(QAccessible::Name).toStdString();
                  }
              }
              press(Qt::Key_Escape);
          } },
        { "a habit row's check-in hint is read on one day",
          [&] {
              fixture.appState.setSection(AppSection::Habits);
              WindowFixture::settle();
              ScreenReader::start();
              // The week dots of the habit rows, seven a row.
              const QList<QAccessibleInterface *> days = nodes([](QAccessibleInterface &node) {
                  return node.role() == QAccessible::CheckBox && node.object()->property("keyCurrent").isValid();
              });
              const auto hinted = std::ranges::count_if(days, [](QAccessibleInterface *day) {
                  return day->text(QAccessible::Description).startsWith(u"Click to check in"_s);
              });
              ASSERT_GE(days.size(), 14);
              EXPECT_EQ(hinted * 7, days.size());
          } },
        { "the timer's button says Pause and Resume as it changes",
          [&] {
              fixture.appState.setSection(AppSection::Pomodoro);
              WindowFixture::settle();
              ASSERT_TRUE(tabTo(u"primaryButton"_s));
              (void)listener->spoken();
              press(Qt::Key_Space);
              EXPECT_EQ(listener->spoken(), QStringList { u"Pause"_s });
              press(Qt::Key_Space);
              EXPECT_EQ(listener->spoken(), QStringList { u"Resume"_s });
          } },
    };
    for (const Check &check : checks) {
        SCOPED_TRACE(check.what);
        check.run();
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}
} // namespace
