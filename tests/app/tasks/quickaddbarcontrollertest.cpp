#include "app/tasks/quickaddbarcontroller.h"

#include "app/tasks/quickaddchip.h"
#include "core/models/appsection.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "platform/textbounds.h"
#include "tests/app/tasks/taskviewsfixture.h"
#include "tests/support/printers.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class QuickAddBarControllerTest : public TaskViewsFixture {
protected:
    QuickAddBarControllerTest() { m_appState.setSidebarSelection(SidebarItem::all()); }
    [[nodiscard]] QStringList chipIDs() const
    {
        QStringList ids;
        for (const auto &chip : m_bar.chipList())
            ids.append(chip.id);
        return ids;
    }
    QuickAddBarController m_bar { context(), m_taskIndex, m_appState, m_settings, m_theme, m_timers };
};

TEST_F(QuickAddBarControllerTest, TheExampleLineShowsItsChipsAndBecomesATask)
{
    m_bar.setText(u"Pay rent tomorrow 5pm #bills !high every month"_s);
    EXPECT_EQ(chipIDs(), (QStringList { u"date"_s, u"time"_s, u"recurrence"_s, u"priority"_s, u"tag-bills"_s }));

    TaskItem *task = m_bar.submit();

    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->title(), u"Pay rent"_s);
    EXPECT_EQ(task->dueDate(), day(1, 17));
    EXPECT_EQ(task->priority(), 3);
    ASSERT_EQ(task->tags().size(), 1);
    EXPECT_EQ(task->tags().constFirst()->name(), u"bills"_s);
    EXPECT_TRUE(m_bar.text().isEmpty());
    EXPECT_FALSE(context().hasChanges());
}

// A title longer than a name is added cut to that bound, and the field's hint says so while the
// add is confirmed; an add that fits leaves the usual hint.
TEST_F(QuickAddBarControllerTest, ATitleCutToItsBoundIsConfirmedAsShortened)
{
    const QString usual = m_bar.placeholder();
    const struct {
        QString line;
        QString placeholder;
    } cases[] = {
        { QString(TextBounds::nameLength + 1, u'w') + u" #home"_s,
          u"Added, its title shortened to what Quorvale keeps"_s },
        { QString(TextBounds::nameLength, u'w'), usual },
    };
    for (const auto &c : cases) {
        QSignalSpy hint(&m_bar, &QuickAddBarController::justAddedChanged);
        m_bar.setText(c.line);
        const TaskItem *task = m_bar.submit();
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->title(), QString(TextBounds::nameLength, u'w'));
        EXPECT_EQ(m_bar.placeholder(), c.placeholder);
        EXPECT_FALSE(hint.isEmpty());
    }
}

TEST_F(QuickAddBarControllerTest, TheConfirmationEndsOnTimeThoughAnotherTaskIsAddedMeanwhile)
{
    expectConfirmationEndsOnTime(m_bar);
}

// What a reader hears after Return names the task added by its parsed title; the next line
// starts without it, so the same title added again is said again, and a return to the section
// does not say it again.
TEST_F(QuickAddBarControllerTest, AnAddIsSpokenWithItsTitleUntilTheNextLineOrSection)
{
    for (int added = 0; added < 2; ++added) {
        m_bar.setText(u"Pay rent tomorrow 5pm"_s);
        EXPECT_EQ(m_bar.spokenConfirmation(), QString());
        ASSERT_NE(m_bar.submit(), nullptr);
        EXPECT_EQ(m_bar.spokenConfirmation(), u"Added Pay rent"_s);
    }
    m_appState.setSection(AppSection::Calendar);
    EXPECT_EQ(m_bar.spokenConfirmation(), QString());
}

TEST_F(QuickAddBarControllerTest, RemovingAChipGivesItsWordsBackToTheTitle)
{
    const struct {
        const char *name;
        QString line;
        QString chip;
        QString title;
        QStringList chipsLeft;
    } cases[] = {
        { "tag", u"Call Ann #work #Home"_s, u"tag-work"_s, u"Call Ann #work"_s, { u"tag-home"_s } },
        { "priority", u"Fix bike !high"_s, u"priority"_s, u"Fix bike !high"_s, {} },
        { "date takes the time along", u"Dentist friday 9am"_s, u"date"_s, u"Dentist friday 9am"_s, {} },
        { "time keeps the date", u"Dentist friday 9am"_s, u"time"_s, u"Dentist 9am"_s, { u"date"_s } },
        { "duration", u"Read for 30m"_s, u"duration"_s, u"Read for 30m"_s, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_bar.clear();
        m_bar.setText(c.line);

        m_bar.removeChip(c.chip);

        EXPECT_EQ(m_bar.parsed().title, c.title);
        EXPECT_EQ(chipIDs(), c.chipsLeft);
    }
}

TEST_F(QuickAddBarControllerTest, ARemovedTokenCountsAgainOnceTheLineIsEmptied)
{
    m_bar.setText(u"Water plants #home"_s);
    m_bar.removeChip(u"tag-home"_s);

    m_bar.setText(QString()); // erased by hand
    m_bar.setText(u"Sweep #home"_s);

    EXPECT_EQ(chipIDs(), QStringList { u"tag-home"_s });
    EXPECT_EQ(m_bar.parsed().title, u"Sweep"_s);
}

// Each chip shows what its token reads as, with an icon, in its own colour: a known list's icon
// and colour, a tag not made yet in the secondary text colour.
TEST_F(QuickAddBarControllerTest, EachChipShowsItsTokenWithItsIconAndColour)
{
    context().insert(new TaskList(u"Errands"_s, u"FF9500"_s, u"cart"_s, 0, false));
    m_bar.setText(u"Milk tomorrow !high #fresh @errands"_s);

    QList<QuickAddChip> chips;
    for (const QVariant &chip : m_bar.chips())
        chips.append(chip.value<QuickAddChip>());
    ASSERT_EQ(chips.size(), 4);
    EXPECT_EQ(chips[0].label, u"Tomorrow"_s);
    EXPECT_EQ(chips[0].icon, u"calendar"_s);
    EXPECT_EQ(chips[0].color, m_theme.accentColor());
    EXPECT_EQ(chips[1].label, u"High"_s);
    EXPECT_EQ(chips[1].color, m_theme.priorityColor(3));
    EXPECT_EQ(chips[2].label, u"fresh"_s);
    EXPECT_EQ(chips[2].icon, u"number"_s);
    EXPECT_EQ(chips[2].color, m_theme.secondaryTextColor());
    EXPECT_EQ(chips[3].label, u"Errands"_s);
    EXPECT_EQ(chips[3].icon, u"cart"_s);
    EXPECT_EQ(chips[3].color, QColor(0xFF, 0x95, 0x00));
}

// A name that no list has is no list token: its words stay in the title, and no chip shows.
TEST_F(QuickAddBarControllerTest, TheTaskGoesToTheNamedListElseTheSelectedListElseTheInbox)
{
    auto *inbox = context().insert(new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, -1, true));
    auto *errands = context().insert(new TaskList(u"Errands"_s));
    auto *home = context().insert(new TaskList(u"Home"_s));
    const struct {
        const char *name;
        SidebarItem selection;
        QString line;
        bool listChip;
        TaskList *expected;
        QString title;
    } cases[] = {
        { "named", SidebarItem::list(home->id()), u"Milk @errands"_s, true, errands, u"Milk"_s },
        { "named with a tilde", SidebarItem::all(), u"Milk ~Errands"_s, true, errands, u"Milk"_s },
        { "unknown name, selected list", SidebarItem::list(home->id()), u"Milk @garage"_s, false, home,
          u"Milk @garage"_s },
        { "unknown name, smart list", SidebarItem::all(), u"Gift ~Alice private"_s, false, inbox,
          u"Gift ~Alice private"_s },
        { "smart list", SidebarItem::all(), u"Milk"_s, false, inbox, u"Milk"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_appState.setSidebarSelection(c.selection);
        m_bar.setText(c.line);
        EXPECT_EQ(chipIDs().contains(u"list"_s), c.listChip);
        const TaskItem *task = m_bar.submit();
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->list(), c.expected);
        EXPECT_EQ(task->title(), c.title);
    }
}

TEST_F(QuickAddBarControllerTest, NewTasksGoOnTopWithTheDefaultReminderWhenTimed)
{
    task(u"old"_s).sortOrder(-4).completed().build();
    m_settings.setDefaultReminderOffset(900);
    m_appState.setSidebarSelection(SidebarItem::today());

    m_bar.setText(u"Standup 9:30"_s);
    const TaskItem *timed = m_bar.submit();
    m_bar.setText(u"Undated"_s);
    const TaskItem *undated = m_bar.submit();

    EXPECT_EQ(timed->sortOrder(), -5);
    EXPECT_EQ(timed->reminderOffsets(), QList<double> { 900 });
    EXPECT_EQ(undated->sortOrder(), -6);
    EXPECT_EQ(undated->dueDate(), day(0)); // Today is selected
    EXPECT_TRUE(undated->reminderOffsets().isEmpty());
}

TEST_F(QuickAddBarControllerTest, ABlankLineAddsNothingAndEscapeClearsBeforeLettingGo)
{
    m_bar.setText(u"   "_s);
    EXPECT_EQ(m_bar.submit(), nullptr);
    EXPECT_TRUE(allTasks().isEmpty());

    EXPECT_TRUE(m_bar.handleEscape());
    EXPECT_TRUE(m_bar.text().isEmpty());
    EXPECT_FALSE(m_bar.handleEscape());
}

TEST_F(QuickAddBarControllerTest, NewTaskRequestFocusesTheFieldOnce)
{
    QSignalSpy requested(&m_bar, &QuickAddBarController::focusRequested);
    EXPECT_FALSE(m_bar.takeFocusRequest());

    m_appState.setQuickAddRequested(true);

    EXPECT_EQ(requested.count(), 1);
    EXPECT_TRUE(m_bar.takeFocusRequest());
    EXPECT_FALSE(m_appState.quickAddRequested());
    EXPECT_FALSE(m_bar.takeFocusRequest());
    EXPECT_EQ(requested.count(), 1);
}
// Completed and Trash have no quick-add bar: a new task asked for there (by "New Task" or a link)
// is asked for in the Inbox, where the bar takes the keys, rather than left waiting for a bar
// that isn't there, and a reader hears where the keys went, each time (the second move's words
// are the first's). Other views keep theirs, and nothing is said.
TEST_F(QuickAddBarControllerTest, NewTaskFromAViewWithoutTheBarGoesToTheInboxAndSaysSo)
{
    const struct {
        SidebarItem shown;
        SidebarItem wanted;
    } cases[] = {
        { SidebarItem::trash(), SidebarItem::inbox() },
        { SidebarItem::completed(), SidebarItem::inbox() },
        { SidebarItem::today(), SidebarItem::today() },
        { SidebarItem::all(), SidebarItem::all() },
    };
    QSignalSpy said(&m_bar, &QuickAddBarController::spokenConfirmationChanged);
    for (const auto &[shown, wanted] : cases) {
        SCOPED_TRACE(int(shown.kind()));
        const bool moves = shown != wanted;
        m_appState.setSidebarSelection(shown);
        said.clear();

        m_appState.setQuickAddRequested(true);

        EXPECT_EQ(m_appState.sidebarSelection(), wanted);
        EXPECT_TRUE(m_bar.takeFocusRequest());
        EXPECT_EQ(said.isEmpty(), !moves);
        if (moves) {
            EXPECT_EQ(m_bar.spokenConfirmation(), u"New task in the Inbox"_s);
        }
    }
}

} // namespace
