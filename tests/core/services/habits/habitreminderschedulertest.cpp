/*
 * Checks which notification requests a habit turns into and which of them stay pending at the
 * notification centre. The naming and content tests call requestsFor on a habit and inspect the
 * returned list, while the others insert habits, call reschedule or cancel and read the pending
 * list. The centre answers later, so settle() has to run before pending requests are compared.
 */
#include "core/services/habits/habitreminderscheduler.h"

#include "core/models/habit.h"
#include "platform/uuidtext.h"
#include "tests/support/habitbuilder.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// "Now" is Wednesday, 11 March 2026, 10:00 in Berlin.
class HabitReminderSchedulerTest : public ServicesFixture {
protected:
    // Keeps the order in which the centre reports its requests, so comparisons against this list
    // check order as well as content.
    [[nodiscard]] QStringList pendingIdentifiers() const
    {
        QStringList identifiers;
        for (const NotificationRequest &request : m_notifications.pending())
            identifiers.append(request.identifier);
        return identifiers;
    }
    // Rebuilds expected identifiers from the habit's id: suffix 540-2 gives habit-, the formatted
    // id, then -540-2. A daily reminder has the minutes alone as its suffix.
    [[nodiscard]] static QStringList suffixed(const Habit &habit, const QStringList &suffixes)
    {
        QStringList identifiers;
        for (const QString &suffix : suffixes)
            identifiers.append(u"habit-"_s + UuidText::format(habit.id()) + u'-' + suffix);
        return identifiers;
    }
};

TEST_F(HabitReminderSchedulerTest, RequestsAreNamedAfterHabitMinutesAndWeekdayAndRepeatAtTheirLocalTime)
{
    struct Case {
        const char *name;
        QList<int> minutes;
        QList<int> weekdays;
        QStringList suffixes;
        QList<RepeatingTime> repeats;
    };
    // Minutes count from midnight, so 1260 becomes 21:00. In the first case the second 4 is
    // dropped and both lists are sorted, giving 2 times on 3 days, or 6 requests. 1500 is 25
    // hours, which repeats at 1:00 while the identifier keeps 1500.
    const Case cases[] = {
        { "two times on Monday, Wednesday and Friday",
          { 1260, 540 },
          { 6, 2, 4, 4 },
          { u"540-2"_s, u"540-4"_s, u"540-6"_s, u"1260-2"_s, u"1260-4"_s, u"1260-6"_s },
          { { 9, 0, 2 }, { 9, 0, 4 }, { 9, 0, 6 }, { 21, 0, 2 }, { 21, 0, 4 }, { 21, 0, 6 } } },
        { "a repeated time is scheduled once, every day", { 540, 540 }, {}, { u"540"_s }, { { 9, 0 } } },
        { "minutes past a day wrap to the hour of the next", { 1500 }, {}, { u"1500"_s }, { { 1, 0 } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto habit = HabitBuilder(u"Stretch"_s).reminders(c.minutes).onWeekdays(c.weekdays).make();

        const QList<NotificationRequest> requests = m_habitReminders.requestsFor(*habit);

        QStringList identifiers;
        QList<RepeatingTime> repeats;
        for (const NotificationRequest &request : requests) {
            identifiers.append(request.identifier);
            // A request without a repeat becomes hour -1, which matches no expected entry and so
            // fails the comparison.
            repeats.append(request.repeats.value_or(RepeatingTime { -1, -1 }));
        }
        EXPECT_EQ(identifiers, suffixed(*habit, c.suffixes));
        EXPECT_EQ(repeats, c.repeats);
    }
}

TEST_F(HabitReminderSchedulerTest, ContentNamesTheHabitAndItsTarget)
{
    struct Case {
        const char *name;
        QString habitName;
        int target;
        bool sound;
        NotificationRequest expected;
    };
    // Only title, body and sound are compared, so the other fields of the expected request stay
    // empty. Targets 0 and 1 add no goal sentence, 3 does. An empty name falls back to a general
    // title, while spaces around a name are kept.
    const Case cases[] = {
        { "named, target 1", u"Read"_s, 1, true, { {}, u"Read"_s, u"Time to check in."_s, true, {} } },
        { "unnamed, target 0", u""_s, 0, true, { {}, u"Habit reminder"_s, u"Time to check in."_s, true, {} } },
        { "target 3, sound off",
          u" Water "_s,
          3,
          false,
          { {}, u" Water "_s, u"Time to check in. Your goal is 3\u00D7 today."_s, false, {} } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_settings.setNotificationSound(c.sound);
        const auto habit = HabitBuilder(c.habitName).target(c.target).reminders({ 600 }).make();
        const QList<NotificationRequest> requests = m_habitReminders.requestsFor(*habit);
        // Stops on a wrong count, because requests[0] needs at least one entry.
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests[0].title, c.expected.title);
        EXPECT_EQ(requests[0].body, c.expected.body);
        EXPECT_EQ(requests[0].playsSound, c.expected.playsSound);
    }
}

TEST_F(HabitReminderSchedulerTest, RescheduleReplacesOnlyThatHabitsRequests)
{
    Habit *read = HabitBuilder(u"Read"_s).reminders({ 540 }).insertInto(context());
    Habit *walk = HabitBuilder(u"Walk"_s).reminders({ 480 }).insertInto(context());
    m_habitReminders.reschedule(*read);
    m_habitReminders.reschedule(*walk);
    settle();

    read->setReminderMinutes({ 600 });
    m_habitReminders.reschedule(*read);
    settle();

    // Walk comes first although Read was scheduled first: Read's 540 request is gone and its 600
    // request was added after Walk's.
    EXPECT_EQ(pendingIdentifiers(), suffixed(*walk, { u"480"_s }) + suffixed(*read, { u"600"_s }));
}

TEST_F(HabitReminderSchedulerTest, NothingStaysPendingWhenRemindersAreNotWanted)
{
    struct Case {
        const char *name;
        bool archived;
        bool notificationsOn;
        bool habitRemindersOn;
        QList<int> minutes;
    };
    const Case cases[] = {
        { "archived", true, true, true, { 540 } },
        { "notifications off", false, false, true, { 540 } },
        { "habit reminders off", false, true, false, { 540 } },
        { "no reminder times", false, true, true, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have switched one of these off, and then the setup would schedule
        // nothing.
        m_settings.setNotificationsEnabled(true);
        m_settings.setHabitRemindersEnabled(true);
        Habit *habit = HabitBuilder(u"Read"_s).reminders({ 540, 1200 }).insertInto(context());
        m_habitReminders.reschedule(*habit);
        settle();
        // Proves there is something to remove. The count also relies on the previous case having
        // left nothing pending, because its habit is not deleted.
        ASSERT_EQ(pendingIdentifiers().size(), 2);

        habit->setIsArchived(c.archived);
        habit->setReminderMinutes(c.minutes);
        m_settings.setNotificationsEnabled(c.notificationsOn);
        m_settings.setHabitRemindersEnabled(c.habitRemindersOn);
        // Has to withdraw the two requests already pending, not merely add no new ones.
        m_habitReminders.reschedule(*habit);
        settle();

        EXPECT_TRUE(pendingIdentifiers().isEmpty());
    }
}

TEST_F(HabitReminderSchedulerTest, ReschedulesInFlightNeverLeaveAStaleRequest)
{
    Habit *habit = HabitBuilder(u"Read"_s).reminders({ 540 }).insertInto(context());
    m_habitReminders.reschedule(*habit);
    settle();

    // Three edits before the centre answers: only the last state may remain.
    habit->setReminderMinutes({ 600 });
    // Without settle() between the calls the rounds overlap, and 540, 600 and 660 must all be gone
    // at the end.
    m_habitReminders.reschedule(*habit);
    habit->setReminderMinutes({ 660 });
    m_habitReminders.reschedule(*habit);
    habit->setReminderMinutes({ 720 });
    m_habitReminders.reschedule(*habit);
    settle();

    EXPECT_EQ(pendingIdentifiers(), suffixed(*habit, { u"720"_s }));
}

TEST_F(HabitReminderSchedulerTest, CancelRemovesTheHabitsRequestsAndNoOthers)
{
    // Two weekdays give Read two requests, 540-2 and 540-3, so cancel has to find both from the id
    // alone.
    Habit *read = HabitBuilder(u"Read"_s).reminders({ 540 }).onWeekdays({ 2, 3 }).insertInto(context());
    Habit *walk = HabitBuilder(u"Walk"_s).reminders({ 480 }).insertInto(context());
    m_habitReminders.reschedule(*read);
    m_habitReminders.reschedule(*walk);
    settle();

    m_habitReminders.cancel(read->id());
    // An id that belongs to no habit must leave Walk's request alone.
    m_habitReminders.cancel(QUuid::createUuid());
    settle();

    EXPECT_EQ(pendingIdentifiers(), suffixed(*walk, { u"480"_s }));
}
} // namespace
