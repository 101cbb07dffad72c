/*
 * Drives the tray's one-line task entry through its controller, from typed text to saved task.
 * Most tests follow one path: setText() fills the line, submit() parses and stores it, and the
 * returned task is checked beside the placeholder that confirms the add. One controller serves all
 * rows of a test, so lists, tags and sort orders left by earlier rows count in later ones. The
 * last test hands the controller to a fixture helper that checks when the confirmation ends.
 */
#include "app/tasks/trayquickaddcontroller.h"

#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "platform/textbounds.h"
#include "tests/app/tasks/taskviewsfixture.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class TrayQuickAddControllerTest : public TaskViewsFixture {
protected:
    // Built after the base fixture and destroyed before it, so the fixture's index, settings and
    // timers outlive the controller that is handed them.
    TrayQuickAddController m_field { context(), m_taskIndex, m_settings, m_timers };
};
} // namespace

TEST_F(TrayQuickAddControllerTest, TheTaskGoesToTheNamedListElseTheInboxAndStaysUndated)
{
    auto *inbox = context().insert(new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, -1, true));
    auto *errands = context().insert(new TaskList(u"Errands"_s));
    // No row expects Home, so a field that followed the sidebar's selection would fail on the
    // lines that name no known list.
    auto *home = context().insert(new TaskList(u"Home"_s));
    m_appState.setSidebarSelection(SidebarItem::list(home->id())); // the field ignores it
    // @ERRANDS finds Errands whatever the letter case; @garage matches no list here, so it falls
    // back to the inbox as a line without a list does.
    const struct {
        QString line;
        TaskList *expected;
    } cases[] = { { u"Milk @ERRANDS"_s, errands }, { u"Milk @garage"_s, inbox }, { u"Milk"_s, inbox } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        m_field.setText(c.line);

        const TaskItem *task = m_field.submit();

        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->list(), c.expected);
        EXPECT_FALSE(task->dueDate());
        EXPECT_TRUE(m_field.text().isEmpty());
        EXPECT_EQ(m_field.placeholder(), u"Added to Inbox"_s);
    }
    m_appState.setSidebarSelection(SidebarItem::today());
    m_field.setText(u"Undated"_s);
    EXPECT_FALSE(m_field.submit()->dueDate()) << "Today in the main window doesn't date it";
}

TEST_F(TrayQuickAddControllerTest, TheWholeParseIsUsedWithTheDefaultReminderWhenTimed)
{
    task(u"old"_s).sortOrder(-4).build();
    // The default reminder needs both a time and an offset that isn't -1: 9:30 with 900 gives {
    // 900 }, "tomorrow" has a day but no time and gives none, and 5pm with -1 gives none either.
    const struct {
        const char *name;
        double offset;
        QString line;
        QString title;
        std::optional<int> duration;
        QList<double> reminders;
    } cases[] = {
        { "timed", 900, u"Standup 9:30 for 15m #work !high"_s, u"Standup"_s, 15, { 900 } },
        { "untimed", 900, u"Read tomorrow #work"_s, u"Read"_s, std::nullopt, {} },
        { "no default", -1, u"Call Ann 5pm"_s, u"Call Ann"_s, std::nullopt, {} },
    };
    // Each new task sorts one below the lowest so far: with the old task at -4, the rows expect
    // -5, -6 and -7.
    double sortOrder = -5;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_settings.setDefaultReminderOffset(c.offset);
        m_field.setText(c.line);

        const TaskItem *task = m_field.submit();

        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->title(), c.title);
        EXPECT_EQ(task->durationMinutes(), c.duration);
        EXPECT_EQ(task->reminderOffsets(), c.reminders);
        EXPECT_EQ(task->sortOrder(), sortOrder--);
        EXPECT_FALSE(task->hasChanges()) << "saved";
    }
    // Two of the three lines carry #work. A failed fetch counts as an empty list and fails here
    // too.
    EXPECT_EQ(context().fetch<Tag>().valueOr({}).size(), 1) << "#work made once, then reused";
}

TEST_F(TrayQuickAddControllerTest, ABlankLineAddsNothingAndEscapeOnlyEmptiesTheLine)
{
    m_field.setText(u" \n "_s);
    EXPECT_EQ(m_field.submit(), nullptr);
    EXPECT_TRUE(allTasks().isEmpty());
    EXPECT_FALSE(m_field.justAdded());
    EXPECT_EQ(m_field.placeholder(), u"Add a task…"_s);

    m_field.clear();
    EXPECT_TRUE(m_field.text().isEmpty());
}

// A title longer than a name is added cut to that bound, and the confirmation says so; the next
// add that fits confirms plainly again.
TEST_F(TrayQuickAddControllerTest, ATitleCutToItsBoundIsConfirmedAsShortened)
{
    // Without " tomorrow", which the parse takes out, the first title is one character too long;
    // the second fits exactly. Both end as the same title, so only the placeholder tells them
    // apart.
    const struct {
        QString line;
        QString placeholder;
    } cases[] = {
        { QString(TextBounds::nameLength + 1, u'w') + u" tomorrow"_s, u"Added to Inbox, its title shortened"_s },
        { QString(TextBounds::nameLength, u'w'), u"Added to Inbox"_s },
    };
    for (const auto &c : cases) {
        m_field.setText(c.line);
        const TaskItem *task = m_field.submit();
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->title(), QString(TextBounds::nameLength, u'w'));
        EXPECT_EQ(m_field.placeholder(), c.placeholder);
    }
}

TEST_F(TrayQuickAddControllerTest, TheConfirmationEndsOnTimeThoughAnotherTaskIsAddedMeanwhile)
{
    expectConfirmationEndsOnTime(m_field);
    EXPECT_EQ(m_field.placeholder(), u"Add a task…"_s);
}
