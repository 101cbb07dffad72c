/*
 * Checks how the habits in the test store and the reminder settings become repeating notification
 * requests. The fixture inserts habits, HabitReminders::requests builds its list from the whole
 * store, and the tests compare identifier tails or the fields of a single request. Nothing is kept
 * between calls, so a test changes a habit or a switch and asks again. A habit left in the store
 * would show up in the next result.
 */
#include "core/services/reminders/habitreminders.h"

#include "core/models/habit.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class HabitRemindersTest : public ServicesFixture {
protected:
    Habit *habit(const QString &name, const QList<int> &minutes, const QList<int> &weekdays = {}, int target = 1)
    {
        auto *habit = context().insert(new Habit(name));
        habit->setReminderMinutes(minutes);
        habit->setScheduledWeekdays(weekdays);
        habit->setDailyTarget(target);
        return habit;
    }
    // The habit's id differs from run to run, so the last two dot-separated parts are kept: an
    // identifier ending in ".1290.2" gives "1290.2", the minute of the day and the weekday.
    [[nodiscard]] QStringList identifierEnds() const
    {
        QStringList ends;
        for (const NotificationRequest &request : HabitReminders::requests(context(), m_settings))
            ends.append(request.identifier.section(u'.', -2));
        return ends;
    }
};

TEST_F(HabitRemindersTest, OneRequestPerValidTimeAndScheduledWeekday)
{
    struct Case {
        const char *what;
        QList<int> minutes;
        QList<int> weekdays;
        QStringList ends;
    };
    // Weekday 1 is Sunday, so 2 to 6 are Monday to Friday. Results run by time first, then by
    // weekday. Minute 1440 is already the next day, while 0 is a valid midnight.
    const Case cases[] = {
        { "repeated times count once", { 540, 540, 1290 }, {}, { u"540.all"_s, u"1290.all"_s } },
        { "weekdays distinct and ascending", { 540 }, { 6, 2, 2 }, { u"540.2"_s, u"540.6"_s } },
        { "weekdays out of range mean every day", { 540 }, { 0, 8 }, { u"540.all"_s } },
        { "times outside the day are skipped", { 1440, -30, 0 }, {}, { u"0.all"_s } },
        { "two times on the working days",
          { 480, 1020 },
          { 2, 3, 4, 5, 6 },
          { u"480.2"_s, u"480.3"_s, u"480.4"_s, u"480.5"_s, u"480.6"_s, u"1020.2"_s, u"1020.3"_s, u"1020.4"_s,
            u"1020.5"_s, u"1020.6"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Habit *h = habit(u"Read"_s, c.minutes, c.weekdays);
        EXPECT_EQ(identifierEnds(), c.ends);
        // Without this the next case would also list this habit's requests.
        context().remove(h);
    }
}

TEST_F(HabitRemindersTest, ARequestCarriesTheHabitItsButtonAndItsTime)
{
    // The empty name brings out the fallback title, and a target above one selects the streak
    // text.
    Habit *read = habit(QString(), { 1290 }, { 2 }, 2);
    const QList<NotificationRequest> requests = HabitReminders::requests(context(), m_settings);
    ASSERT_EQ(requests.size(), 1);
    const NotificationRequest &request = requests.first();
    const QString id = UuidText::format(read->id());
    EXPECT_EQ(request.identifier, u"quorvale.engine.habit."_s + id + u".1290.2"_s);
    EXPECT_EQ(request.title, u"Habit reminder"_s);
    EXPECT_EQ(request.body, u"Check in to keep your streak going."_s);
    EXPECT_EQ(request.categoryIdentifier, u"HABIT_REMINDER"_s);
    EXPECT_EQ(request.userInfo, (QVariantMap { { u"quorvale.kind"_s, u"habit"_s }, { u"quorvale.habitID"_s, id } }));
    // 1290 minutes are 21 * 60 + 30, hence 21:30, on Mondays.
    EXPECT_EQ(request.repeats, (RepeatingTime { 21, 30, 2 }));
    EXPECT_TRUE(request.playsSound);

    for (int target : { 0, 1 }) {
        read->setDailyTarget(target);
        ASSERT_FALSE(HabitReminders::requests(context(), m_settings).isEmpty());
        EXPECT_EQ(HabitReminders::requests(context(), m_settings).constFirst().body,
                  u"Time to check in on this habit."_s);
    }
    m_settings.setNotificationSound(false);
    ASSERT_FALSE(HabitReminders::requests(context(), m_settings).isEmpty());
    EXPECT_FALSE(HabitReminders::requests(context(), m_settings).constFirst().playsSound);
}

TEST_F(HabitRemindersTest, ArchivedHabitsAndSwitchedOffRemindersGiveNone)
{
    habit(u"Archived"_s, { 540 })->setIsArchived(true);
    EXPECT_TRUE(HabitReminders::requests(context(), m_settings).isEmpty());

    // This habit would give a request, so the empty lists below come from the switch and then from
    // the failed fetch.
    habit(u"Active"_s, { 540 });
    m_settings.setHabitRemindersEnabled(false);
    EXPECT_TRUE(HabitReminders::requests(context(), m_settings).isEmpty());

    context().failNextFetch(u"disk gone"_s);
    m_settings.setHabitRemindersEnabled(true);
    EXPECT_TRUE(HabitReminders::requests(context(), m_settings).isEmpty());
}
} // namespace
