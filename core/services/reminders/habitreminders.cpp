/*
 * Builds the repeating notification requests for habits that aren't archived. The settings decide
 * first whether there are any; then each habit's weekdays and times are cleaned and combined into
 * one request per pair. The identifier is made from the same habit, time and weekday as the
 * request, so equal input gives equal identifiers.
 */
#include "core/services/reminders/habitreminders.h"

#include "core/models/habit.h"
#include "core/services/reminders/reminderpayload.h"
#include "core/services/shell/settingsstore.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"

#include <QCoreApplication>
#include <set>

using namespace Qt::StringLiterals;

namespace {
constexpr int minutesInDay = 24 * 60;
const QString habitCategory = u"HABIT_REMINDER"_s;

NotificationRequest requestOf(const Habit &habit, int minutes, std::optional<int> weekday, bool playsSound)
{
    NotificationRequest request;
    request.identifier = HabitReminders::identifier(habit.id(), minutes, weekday);
    request.title =
        habit.name().isEmpty() ? QCoreApplication::translate("HabitReminders", "Habit reminder") : habit.name();
    request.body = habit.dailyTarget() >= 2
        ? QCoreApplication::translate("HabitReminders", "Check in to keep your streak going.")
        : QCoreApplication::translate("HabitReminders", "Time to check in on this habit.");
    request.playsSound = playsSound;
    request.categoryIdentifier = habitCategory;
    request.userInfo = { { ReminderKeys::kind, ReminderKinds::habit },
                         { ReminderKeys::habitID, UuidText::format(habit.id()) } };
    // Minutes after midnight split into hour and minute: 510 gives 8:30. Without a weekday the
    // time isn't tied to one.
    request.repeats = RepeatingTime { minutes / 60, minutes % 60, weekday };
    return request;
}
} // namespace

QList<NotificationRequest> HabitReminders::requests(ModelContext &context, const SettingsStore &settings)
{
    if (!settings.habitRemindersEnabled())
        return {};
    FetchDescriptor<Habit> active;
    active.predicate = [](const Habit &habit) { return !habit.isArchived(); };
    const auto habits = context.fetch(active);
    if (!habits.isOk())
        return {};
    QList<NotificationRequest> requests;
    for (const Habit *habit : habits.value()) {
        // The sets drop repeated values, which would otherwise yield two requests with one
        // identifier, and put the rest in ascending order. A habit whose weekdays are all out of
        // range ends up like one with no schedule.
        std::set<int> weekdays;
        for (int weekday : habit->scheduledWeekdays()) {
            if (weekday >= 1 && weekday <= 7)
                weekdays.insert(weekday);
        }
        std::set<int> times;
        for (int minutes : habit->reminderMinutes()) {
            if (minutes >= 0 && minutes < minutesInDay)
                times.insert(minutes);
        }
        // Weekdays 2 and 4 with times 480 and 1200 make four requests; with no weekdays, the same
        // times make two. A habit without a valid time gets none.
        for (int minutes : times) {
            if (weekdays.empty())
                requests.append(requestOf(*habit, minutes, std::nullopt, settings.notificationSound()));
            for (int weekday : weekdays)
                requests.append(requestOf(*habit, minutes, weekday, settings.notificationSound()));
        }
    }
    return requests;
}

QString HabitReminders::identifier(const QUuid &habitID, int minutes, std::optional<int> weekday)
{
    return identifierPrefix + UuidText::format(habitID) + u'.' + QString::number(minutes) + u'.'
        + (weekday ? QString::number(*weekday) : u"all"_s);
}
