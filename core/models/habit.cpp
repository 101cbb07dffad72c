/*
 * Declares the stored fields of a habit and works on its check-in list by calendar day. Check-ins
 * are held as date-times but compared as dates, so each answer depends on the Calendar passed in.
 * isCheckedIn() and toggleCheckIn() share one day lookup, and a toggle writes its result back
 * through the setter. currentStreak() builds its own set of days and takes today from Clock.
 */
#include "core/models/habit.h"

#include "platform/clock.h"

#include <QSet>

using namespace Qt::StringLiterals;

EntityType &Habit::staticEntityType()
{
    // Built on the first call and shared by both constructors. The field names are the same texts
    // the setters pass to assign().
    static EntityType type =
        EntityType::make<Habit>(u"Habit"_s,
                                {
                                    FieldDescriptor::of<&Habit::m_name>(u"name"_s),
                                    FieldDescriptor::of<&Habit::m_icon>(u"icon"_s),
                                    FieldDescriptor::of<&Habit::m_colorHex>(u"colorHex"_s),
                                    FieldDescriptor::of<&Habit::m_createdAt>(u"createdAt"_s),
                                    FieldDescriptor::of<&Habit::m_sortOrder>(u"sortOrder"_s),
                                    FieldDescriptor::of<&Habit::m_scheduledWeekdays>(u"scheduledWeekdays"_s),
                                    FieldDescriptor::of<&Habit::m_checkInDays>(u"checkInDays"_s),
                                    FieldDescriptor::of<&Habit::m_isArchived>(u"isArchived"_s),
                                    FieldDescriptor::of<&Habit::m_dailyTarget>(u"dailyTarget"_s),
                                    FieldDescriptor::of<&Habit::m_weeklyGoalDays>(u"weeklyGoalDays"_s),
                                    FieldDescriptor::of<&Habit::m_reminderMinutes>(u"reminderMinutes"_s),
                                    FieldDescriptor::of<&Habit::m_isShared>(u"isShared"_s),
                                    FieldDescriptor::of<&Habit::m_receivedFromPartner>(u"receivedFromPartner"_s),
                                    FieldDescriptor::of<&Habit::m_partnerAccountID>(u"partnerAccountID"_s),
                                },
                                {});
    return type;
}

Habit::Habit(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

// Stamps the creation time; fields not named here keep the header's defaults, such as a daily
// target of 1.
Habit::Habit(const QString &name, const QString &icon, const QString &colorHex, double sortOrder)
    : PersistentModel(staticEntityType())
    , m_name(name)
    , m_icon(icon)
    , m_colorHex(colorHex)
    , m_createdAt(Clock::now())
    , m_sortOrder(sortOrder)
{
}

// Returns the first match in list order, or -1. A day may hold several entries.
qsizetype Habit::indexOfCheckIn(QDate day, const Calendar &calendar) const
{
    for (qsizetype i = 0; i < m_checkInDays.size(); ++i) {
        if (calendar.dateOf(m_checkInDays.at(i)) == day)
            return i;
    }
    return -1;
}

bool Habit::isCheckedIn(const QDateTime &date, const Calendar &calendar) const
{
    return date.isValid() && indexOfCheckIn(calendar.dateOf(date), calendar) >= 0;
}

void Habit::toggleCheckIn(const QDateTime &date, const Calendar &calendar)
{
    if (!date.isValid())
        return;
    // Edits a copy so that the change goes through setCheckInDays() and its assign() call.
    QList<QDateTime> days = m_checkInDays;
    const qsizetype index = indexOfCheckIn(calendar.dateOf(date), calendar);
    if (index >= 0)
        days.removeAt(index);
    else
        days.append(calendar.startOfDay(date));
    setCheckInDays(days);
}

int Habit::currentStreak(const Calendar &calendar) const
{
    // One pass over the check-ins, so that long histories stay cheap.
    QSet<QDate> checkedIn;
    // The set folds several check-ins on one day into one, so they add a single day to the streak.
    for (const QDateTime &entry : m_checkInDays) {
        if (entry.isValid())
            checkedIn.insert(calendar.dateOf(entry));
    }
    const QDate today = calendar.dateOf(Clock::now());
    // A missing check-in today does not break the streak: with Monday to Wednesday checked and
    // today Thursday, counting starts at Wednesday and gives 3.
    QDate day = checkedIn.contains(today) ? today : today.addDays(-1);
    int streak = 0;
    while (day.isValid() && checkedIn.contains(day)) {
        ++streak;
        day = day.addDays(-1);
    }
    return streak;
}
