#include "app/habits/habitssection.h"
#include "app/models/livequerymodel.h"
#include "app/window/mainwindows.h"
#include "core/models/habit.h"
#include "core/services/habits/habitmetrics.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/screenreader.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/habitbuilder.h"
#include "tests/support/qmlwarningcapture.h"

#include <QAccessible>
#include <QKeySequence>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {
QQuickItem *rightmost(QQuickWindow *window, const QString &objectName)
{
    const QList<QQuickItem *> items = SceneItems::allVisible(
        window->contentItem(), [&objectName](const QQuickItem &item) { return item.objectName() == objectName; });
    QQuickItem *found = nullptr;
    for (QQuickItem *item : std::as_const(items)) {
        if (!found || item->mapToScene({}).x() > found->mapToScene({}).x())
            found = item;
    }
    return found;
}

// The seeded habit's row in the real window: a click on today's dot checks in, the streak line
// follows, and a Shift-click takes the check-in back (window managers keep Alt-click for moving
// windows).
TEST(HabitsViewTest, TodaysDotChecksInAndShiftClickTakesItBack)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    fixture.appState.setSection(AppSection::Habits);
    WindowFixture::settle();
    const QList<Habit *> habits = fixture.container->mainContext().fetch<Habit>().valueOr({});
    ASSERT_EQ(habits.size(), 1);
    Habit *habit = habits.first();

    QQuickItem *today = rightmost(window, u"dayDot"_s);
    ASSERT_NE(today, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, SceneItems::centreOf(today));
    WindowFixture::settle();

    EXPECT_EQ(HabitMetrics::checkInCount(*habit, fixture.clock.now()), 1);
    QQuickItem *streak = rightmost(window, u"streakText"_s);
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->property("text").toString(), u"1 day"_s);

    QTest::mouseClick(window, Qt::LeftButton, Qt::ShiftModifier, SceneItems::centreOf(rightmost(window, u"dayDot"_s)));
    WindowFixture::settle();

    EXPECT_TRUE(habit->checkInDays().isEmpty());
    EXPECT_EQ(rightmost(window, u"streakText"_s)->property("text").toString(), u"No streak"_s);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}
} // namespace

namespace {
// Habit names in the list read whole at the normal and at a larger text size, a long one on a
// second line.
TEST(HabitsViewTest, NamesReadWholeBesideTheWeekAtEveryTextSize)
{
    for (const double scale : { 1.0, 1.3 }) {
        SCOPED_TRACE(scale);
        QmlWarningCapture capture;
        WindowFixture fixture;
        fixture.theme.setTextScale(scale);
        fixture.seedHabits();
        HabitBuilder(u"Meditate 10 min"_s).sortOrder(0).insertInto(fixture.container->mainContext());
        HabitBuilder(u"Stretch after lunch"_s).sortOrder(0.5).insertInto(fixture.container->mainContext());
        QQuickWindow *window = fixture.openWindow();
        ASSERT_NE(window, nullptr) << capture.report();
        fixture.appState.setSection(AppSection::Habits);
        WindowFixture::settle();

        QQuickItem *list = SceneItems::visibleNamed(window->contentItem(), u"habitList"_s);
        ASSERT_NE(list, nullptr);
        const QList<QQuickItem *> names =
            SceneItems::allVisible(list, [](const QQuickItem &item) { return item.objectName() == u"habitName"_s; });
        EXPECT_GE(names.size(), 6);
        EXPECT_EQ(SceneItems::cutTexts(list), QStringList());
        EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
    }
}
} // namespace

// The page stays built once seen; each return shows it afresh, as its first showing does: the
// archive closed again.
TEST(HabitsViewTest, EachReturnToTheSectionShowsThePageAfresh)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    fixture.appState.setSection(AppSection::Habits);
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    HabitsSection &habits = fixture.windows->habits();
    habits.setArchivedExpanded(true);

    fixture.appState.setSection(AppSection::Tasks);
    WindowFixture::settle();
    EXPECT_TRUE(habits.archivedExpanded());
    fixture.appState.setSection(AppSection::Habits);
    WindowFixture::settle();

    EXPECT_FALSE(habits.archivedExpanded());
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

namespace {
// By keys alone, as a screen reader's user works: Tab reaches "New Habit" (on the list's header
// or on the empty page), Return, Enter or Space presses it, as Shift+Ctrl+N does; the sheet opens
// on the name, and the typed name and Return create the habit and close the sheet.
TEST(HabitsViewTest, TheKeysAloneOpenTheEditorAndCreateTheNamedHabit)
{
    struct Case {
        const char *how;
        bool emptyPage;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        { "Return on the list's button", false, Qt::Key_Return, Qt::NoModifier },
        { "Enter on the list's button", false, Qt::Key_Enter, Qt::NoModifier },
        { "Space on the list's button", false, Qt::Key_Space, Qt::NoModifier },
        { "Return on the empty page's button", true, Qt::Key_Return, Qt::NoModifier },
        { "the shortcut", false, Qt::Key_N, Qt::ShiftModifier | Qt::ControlModifier },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        QmlWarningCapture capture;
        WindowFixture fixture;
        ModelContext &context = fixture.container->mainContext();
        if (c.emptyPage) {
            for (Habit *habit : context.fetch<Habit>().valueOr({}))
                context.remove(habit);
        }
        QQuickWindow *window = fixture.openWindow();
        ASSERT_NE(window, nullptr) << capture.report();
        fixture.appState.setSection(AppSection::Habits);
        WindowFixture::settle();
        if (c.modifiers == Qt::NoModifier) {
            const auto onTheButton = [window] {
                const QQuickItem *focused = window->activeFocusItem();
                return focused && focused->property("text") == u"New Habit"_s;
            };
            for (int press = 0; press < 40 && !onTheButton(); ++press)
                QTest::keyClick(window, Qt::Key_Tab);
            ASSERT_TRUE(onTheButton());
        }

        QTest::keyClick(window, c.key, c.modifiers);
        WindowFixture::settle();
        ASSERT_TRUE(fixture.windows->habits().editor()->isOpen());
        ASSERT_NE(window->activeFocusItem(), nullptr);
        EXPECT_EQ(window->activeFocusItem()->objectName(), u"habitNameField"_s);
        for (const char letter : std::string_view("Read a chapter"))
            QTest::keyClick(window, letter);
        QTest::keyClick(window, Qt::Key_Return);
        WindowFixture::settle();

        EXPECT_FALSE(fixture.windows->habits().editor()->isOpen());
        QStringList names;
        for (const Habit *habit : context.fetch<Habit>().valueOr({}))
            names.append(habit->name());
        EXPECT_TRUE(names.contains(u"Read a chapter"_s)) << names.join(u", "_s).toStdString();
        EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
    }
}
} // namespace

namespace {
// The desktop's keys for a context menu open the day menu of the habit list's key day and of the
// heat map's current day: Shift+F10, for a keyboard without a Menu key, did nothing.
TEST(HabitsViewTest, BothContextMenuKeysOpenADaysMenu)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    fixture.appState.setSection(AppSection::Habits);
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    QQuickItem *root = window->contentItem();
    QQuickItem *list = SceneItems::visibleNamed(root, u"habitList"_s);
    ASSERT_NE(list, nullptr);
    list->forceActiveFocus(Qt::TabFocusReason);
    // The first habit, whose detail shows the heat map.
    QTest::keyClick(window, Qt::Key_Down);
    WindowFixture::settle();
    ASSERT_NE(fixture.windows->habits().selectedHabit(), nullptr);

    const std::pair<Qt::Key, Qt::KeyboardModifiers> menuKeys[] = { { Qt::Key_Menu, Qt::NoModifier },
                                                                   { Qt::Key_F10, Qt::ShiftModifier } };
    for (const QString &name : { u"habitList"_s, u"heatMap"_s }) {
        QQuickItem *days = SceneItems::visibleNamed(root, name);
        ASSERT_NE(days, nullptr) << name.toStdString();
        for (const auto &[key, modifiers] : menuKeys) {
            SCOPED_TRACE(name.toStdString() + ' ' + QKeySequence(key | modifiers).toString().toStdString());
            days->forceActiveFocus(Qt::TabFocusReason);
            WindowFixture::settle();
            QTest::keyClick(window, key, modifiers);
            WindowFixture::settle();
            EXPECT_NE(SceneItems::visibleButtonShowing(root, u"Add Check-in"_s), nullptr);
            QTest::keyClick(window, Qt::Key_Escape);
            WindowFixture::settle();
            EXPECT_EQ(SceneItems::visibleButtonShowing(root, u"Add Check-in"_s), nullptr);
        }
    }
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}
} // namespace
namespace {
// A reader counts the habit list by its items: one a habit, and the archived habits' header is a
// button beside them. The header was a list item too, so two habits were "3 items".
TEST(HabitsViewTest, TheHabitListHoldsOneItemAHabit)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    ModelContext &context = fixture.container->mainContext();
    (void)HabitBuilder(u"Walk the dog"_s).insertInto(context);
    (void)HabitBuilder(u"Old routine"_s).archived().insertInto(context);
    fixture.appState.setSection(AppSection::Habits);
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    ScreenReader::start();
    const qsizetype active = fixture.windows->habits().activeHabits()->rowCount();
    ASSERT_EQ(active, 2);

    QAccessibleInterface *list = ScreenReader::nodeOf(SceneItems::visibleNamed(window->contentItem(), u"habitList"_s));
    ASSERT_NE(list, nullptr);
    QStringList items;
    for (int i = 0; i < list->childCount(); ++i) {
        if (list->child(i)->role() == QAccessible::ListItem)
            items.append(list->child(i)->text(QAccessible::Name));
    }
    EXPECT_EQ(items.size(), active) << items.join(u" | "_s).toStdString();
    QAccessibleInterface *header =
        ScreenReader::nodeOf(SceneItems::visibleNamed(window->contentItem(), u"archivedHeader"_s));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->role(), QAccessible::Button);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}
} // namespace

namespace {
// A reader coming into Habits, and back into it from the edit sheet, hears the section's name and
// where the keys land: the page's figures, each habit's goal and streak and the detail's texts
// were read as texts of the page, some 430 characters each time. Each is still in the page.
TEST(HabitsViewTest, AReaderComingInHearsNoTextOfThePage)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    // No check-in yet, which its detail says.
    Habit *walk = HabitBuilder(u"Walk the dog"_s).insertInto(fixture.container->mainContext());
    fixture.appState.setSection(AppSection::Habits);
    // On before the window, as a reader's user has it: the controls then keep the roles given.
    ScreenReader::start();
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    // Tall enough for the whole detail, its history's note among it.
    window->resize(1280, 1600);
    fixture.windows->habits().select(walk);
    WindowFixture::settle();
    ASSERT_EQ(fixture.windows->habits().selectedHabit(), walk);

    QQuickItem *section = SceneItems::firstVisible(
        window->contentItem(), [](const QQuickItem &item) { return item.objectName() == u"sectionHost"; });
    ASSERT_NE(section, nullptr);
    const QStringList read = ScreenReader::textsReadOnEntering(section);
    EXPECT_TRUE(read.isEmpty()) << read.join(u" | "_s).toStdString();
    QStringList heard;
    for (QAccessibleInterface *node : ScreenReader::nodesUnder(section))
        heard << node->text(QAccessible::Name);
    const QString page = heard.join(u'\n');
    for (const QString &shown : { u"Walk the dog"_s, fixture.windows->habits().todayAccessibilityLabel() })
        EXPECT_TRUE(page.contains(shown)) << shown.toStdString();
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}
} // namespace
