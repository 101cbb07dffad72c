/*
 * Backs the editing of the shown task's due day and time, start date, duration, reminders and
 * repeat. The values live on the task; the only state kept here is the auto-fix note, set when a
 * pick forces the start date to move and cleared by open(). Getters read the task on each call and
 * fall back to today, now or none. Setters do nothing without a task and mostly end in commit(),
 * which stamps the modification time and reschedules notifications; setDuration() goes through
 * TaskActions instead.
 */
#include "app/detail/datepopovercontroller.h"

#include "app/menuchoice.h"
#include "core/models/recurrencerule.h"
#include "core/models/taskitem.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/tasks/notificationservice.h"
#include "core/services/tasks/taskactions.h"
#include "core/support/datehelpers.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/weekdaynames.h"

using namespace Qt::StringLiterals;

namespace {
// The label is translated when the menu is built; seconds is the value stored in the task's
// reminder offsets, so 1800 stands for half an hour before.
struct ReminderPreset {
    const char *label;
    int seconds;
};
constexpr ReminderPreset reminderPresets[] = {
    { "At time of due date", 0 }, { "5 minutes before", 300 }, { "30 minutes before", 1800 },
    { "1 hour before", 3600 },    { "1 day before", 86400 },
};

// The order must follow RecurrenceRule::Frequency, whose value is used as the index here and,
// shifted by one, as the menu position in chooseRepeat().
const char *const frequencyTitleTexts[] = { "Daily", "Weekly", "Monthly", "Yearly" };
// "Every N units" for one and for several, in the order of the rule's frequencies.
constexpr const char *intervalTexts[] = {
    QT_TRANSLATE_N_NOOP("DatePopoverController", "Every %n day(s)"),
    QT_TRANSLATE_N_NOOP("DatePopoverController", "Every %n week(s)"),
    QT_TRANSLATE_N_NOOP("DatePopoverController", "Every %n month(s)"),
    QT_TRANSLATE_N_NOOP("DatePopoverController", "Every %n year(s)"),
};

QDateTime startOfToday()
{
    return Calendar::current().startOfDay(Clock::now());
}
} // namespace

const QList<int> DatePopoverController::durationPresets { 15, 30, 45, 60, 90, 120, 180 };

DatePopoverController::DatePopoverController(ModelContext &context, QObject *parent)
    : TaskSection(context, parent)
{
}

// A note about one task's dates must not stay visible when another is shown.
void DatePopoverController::resetViewState()
{
    open();
}

void DatePopoverController::open()
{
    if (m_autoFixNote.isEmpty())
        return;
    m_autoFixNote.clear();
    Q_EMIT autoFixNoteChanged();
}

// Gives nothing for an impossible day or time, such as 24:00 or 10:60, or when the calendar finds
// no valid instant for the pair.
std::optional<QDateTime> DatePopoverController::place(QDate day, int hour, int minute)
{
    const QTime time(hour, minute);
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime placed = Calendar::current().instant(day, time);
    if (!placed.isValid())
        return std::nullopt;
    return placed;
}

QDate DatePopoverController::day() const
{
    const TaskItem *t = task();
    // Without a due date the current moment stands in, so the calendar opens on today;
    // hasDueDate() tells the two cases apart.
    const QDateTime shown = t && t->dueDate() ? *t->dueDate() : Clock::now();
    return Calendar::current().dateOf(shown);
}

bool DatePopoverController::hasDueDate() const
{
    return task() && task()->dueDate();
}

bool DatePopoverController::hasTime() const
{
    return task() && task()->hasDueTime();
}

int DatePopoverController::hour() const
{
    const TaskItem *t = task();
    return Calendar::current().timeOf(t && t->dueDate() ? *t->dueDate() : Clock::now()).hour();
}

int DatePopoverController::minute() const
{
    const TaskItem *t = task();
    return Calendar::current().timeOf(t && t->dueDate() ? *t->dueDate() : Clock::now()).minute();
}

bool DatePopoverController::hasStartDate() const
{
    return task() && task()->startDate();
}

QDate DatePopoverController::startDay() const
{
    const TaskItem *t = task();
    return Calendar::current().dateOf(t && t->startDate() ? *t->startDate() : startOfToday());
}

QString DatePopoverController::startDayText() const
{
    return DateHelpers::mediumDate(startDay(), Calendar::current().locale());
}

void DatePopoverController::pickDay(QDate picked)
{
    TaskItem *t = task();
    if (!t || !picked.isValid())
        return;
    const Calendar calendar = Calendar::current();
    // A set time survives a change of day: due 3 May 14:30 with 10 May picked becomes 10 May
    // 14:30. Without a time the due date is the start of the picked day.
    if (t->hasDueTime() && t->dueDate()) {
        const QTime time = calendar.timeOf(*t->dueDate());
        t->setDueDate(place(picked, time.hour(), time.minute()));
    } else {
        t->setDueDate(calendar.startOfDay(picked));
    }
    const QDateTime pickedStart = calendar.startOfDay(picked);
    // Keeps the start from falling after the due day. With a start on 12 May, picking 10 May moves
    // it to 10 May and shows the note.
    if (t->startDate() && calendar.startOfDay(*t->startDate()) > pickedStart) {
        t->setStartDate(pickedStart);
        showAutoFixNote(tr("Start date moved to match the new due date."));
    }
    commit();
    logDueChange();
}

void DatePopoverController::setTimeEnabled(bool enabled)
{
    TaskItem *t = task();
    if (!t)
        return;
    const Calendar calendar = Calendar::current();
    if (enabled) {
        // With no due date yet, switching the time on makes the task due today.
        const QDateTime base = t->dueDate().value_or(startOfToday());
        const QTime time = calendar.timeOf(base);
        // Midnight is what a due date without a time holds, so it is read as "no time chosen" and
        // becomes 9:00. A due date that already stands at 14:30 is kept.
        const bool midnight = time.hour() == 0 && time.minute() == 0;
        t->setDueDate(midnight ? place(calendar.dateOf(base), 9, 0) : std::optional(base));
        t->setHasDueTime(true);
    } else {
        // The time of day is dropped along with the flag, so switching it on again starts from
        // 9:00, not from the old time.
        t->setHasDueTime(false);
        if (t->dueDate())
            t->setDueDate(calendar.startOfDay(*t->dueDate()));
    }
    commit();
}

void DatePopoverController::pickTime(int hour, int minute)
{
    TaskItem *t = task();
    if (!t)
        return;
    // Only the day of this value is used; without a due date that day is today.
    const QDateTime base = t->dueDate().value_or(Clock::now());
    t->setDueDate(place(Calendar::current().dateOf(base), hour, minute));
    t->setHasDueTime(true);
    commit();
}

void DatePopoverController::pickStartDay(QDate picked)
{
    TaskItem *t = task();
    if (!t || !picked.isValid())
        return;
    const Calendar calendar = Calendar::current();
    QDateTime candidate = calendar.startOfDay(picked);
    if (t->dueDate()) {
        // Whole days are compared, so a start on the due day itself is allowed whatever the due
        // time. With a due date of 10 May 09:00, a pick of 12 May is capped to the start of 10
        // May.
        const QDateTime dueDay = calendar.startOfDay(*t->dueDate());
        if (candidate > dueDay) {
            candidate = dueDay;
            showAutoFixNote(tr("Start date can't be after the due date — capped to %1.")
                                .arg(DateHelpers::taskDueLabel(*t->dueDate(), false, calendar)));
        }
    }
    t->setStartDate(candidate);
    commit();
    ActivityLogger::logTask(*t, ActivityLogger::Action::edited,
                            u"start → "_s + DateHelpers::taskDueLabel(candidate, false, calendar), context());
}

void DatePopoverController::addStartDate()
{
    TaskItem *t = task();
    if (!t)
        return;
    const QDateTime today = startOfToday();
    QDateTime start = today;
    if (t->dueDate()) {
        const QDateTime dueDay = Calendar::current().startOfDay(*t->dueDate());
        // The earlier of the two days, so an overdue task still gets a start that isn't after its
        // due day: on 10 May, a task due 8 May starts on 8 May.
        start = today < dueDay ? today : dueDay;
    }
    t->setStartDate(start);
    commit();
}

void DatePopoverController::clearStartDate()
{
    TaskItem *t = task();
    if (!t)
        return;
    t->setStartDate(std::nullopt);
    commit();
    ActivityLogger::logTask(*t, ActivityLogger::Action::edited, u"start → none"_s, context());
}

// Duration, reminders and repeat go along with the due date they relate to; the start date stays.
void DatePopoverController::clearDate()
{
    TaskItem *t = task();
    if (!t)
        return;
    t->setDueDate(std::nullopt);
    t->setHasDueTime(false);
    t->setDurationMinutes(std::nullopt);
    t->setReminderOffsets({});
    t->setRecurrenceRule(std::nullopt);
    commit();
}

QString DatePopoverController::durationMenuTitle() const
{
    const TaskItem *t = task();
    if (!t || !t->durationMinutes())
        return tr("None");
    return TaskActions::durationLabel(*t->durationMinutes());
}

QVariantList DatePopoverController::durationChoices() const
{
    // This first choice is built without a value; setDuration() reads an invalid or null variant
    // as no duration.
    QList<MenuChoice> choices { MenuChoice(tr("None")) };
    for (int minutes : durationPresets)
        choices.append(MenuChoice(TaskActions::durationLabel(minutes), minutes));
    return MenuChoice::list(choices);
}

void DatePopoverController::setDuration(const QVariant &minutes)
{
    TaskItem *t = task();
    if (!t)
        return;
    // Zero is a valid variant, so it is passed on as 0 minutes and not as none.
    const bool none = !minutes.isValid() || minutes.isNull();
    TaskActions::setDuration(*t, none ? std::nullopt : std::optional(minutes.toInt()), context());
}

QVariantList DatePopoverController::reminderChoices() const
{
    QList<MenuChoice> choices;
    // Several reminders can be on at once, so each preset is marked on its own.
    for (const ReminderPreset &preset : reminderPresets)
        choices.append(MenuChoice(tr(preset.label), preset.seconds).markedCurrent(isReminderOn(preset.seconds)));
    return MenuChoice::list(choices);
}

bool DatePopoverController::isReminderOn(int seconds) const
{
    // Offsets are stored as doubles; whole seconds of this size convert exactly, so comparing for
    // equality works.
    return task() && task()->reminderOffsets().contains(double(seconds));
}

void DatePopoverController::setReminder(int seconds, bool on)
{
    TaskItem *t = task();
    if (!t)
        return;
    QList<double> offsets = t->reminderOffsets();
    // Switching on an offset that is already there adds no second copy, and switching off removes
    // every copy.
    if (on && !offsets.contains(double(seconds)))
        offsets.append(seconds);
    else if (!on)
        offsets.removeAll(double(seconds));
    t->setReminderOffsets(offsets);
    commit();
}

bool DatePopoverController::hasRepeat() const
{
    return task() && task()->recurrenceRule();
}

QString DatePopoverController::repeatMenuTitle() const
{
    const std::optional<RecurrenceRule> rule = task() ? task()->recurrenceRule() : std::nullopt;
    return rule ? tr(frequencyTitleTexts[int(rule->frequency)]) : tr("None");
}

QVariantList DatePopoverController::repeatChoices() const
{
    // "None" takes position 0, which puts each frequency one place after its enum value;
    // chooseRepeat() relies on that.
    QList<MenuChoice> choices { MenuChoice(tr("None")) };
    for (const char *title : frequencyTitleTexts)
        choices.append(MenuChoice(tr(title)));
    return MenuChoice::list(choices);
}

bool DatePopoverController::isWeekly() const
{
    const std::optional<RecurrenceRule> rule = task() ? task()->recurrenceRule() : std::nullopt;
    return rule && rule->frequency == RecurrenceRule::Frequency::Weekly;
}

int DatePopoverController::interval() const
{
    const std::optional<RecurrenceRule> rule = task() ? task()->recurrenceRule() : std::nullopt;
    // Without a rule this reports 1; hasRepeat() tells that from a real interval of 1.
    return rule ? int(rule->interval) : 1;
}

QString DatePopoverController::intervalLabel() const
{
    const std::optional<RecurrenceRule> rule = task() ? task()->recurrenceRule() : std::nullopt;
    if (!rule)
        return {};
    // The interval is passed as the count, so it replaces %n and also selects the plural form of
    // the translation.
    return tr(intervalTexts[int(rule->frequency)], nullptr, int(rule->interval));
}

QString DatePopoverController::repeatSummary() const
{
    const std::optional<RecurrenceRule> rule = task() ? task()->recurrenceRule() : std::nullopt;
    return rule ? rule->summary(Calendar::current()) : QString();
}

QVariantList DatePopoverController::weekdayPills() const
{
    const Calendar calendar = Calendar::current();
    QList<MenuChoice> pills;
    for (int weekday = 1; weekday <= 7; ++weekday)
        pills.append(MenuChoice(WeekdayNames::name(calendar, weekday, QLocale::NarrowFormat), weekday)
                         .markedCurrent(isWeekdaySelected(weekday)));
    return MenuChoice::list(pills);
}

void DatePopoverController::removeRepeat()
{
    TaskItem *t = task();
    if (!t)
        return;
    t->setRecurrenceRule(std::nullopt);
    commit();
}

// Undoes the shift made by repeatChoices(): position 3 becomes frequency 2, "Monthly". A negative
// position ends up below zero and is turned away by setFrequency().
void DatePopoverController::chooseRepeat(int index)
{
    if (index == 0)
        removeRepeat();
    else
        setFrequency(index - 1);
}

void DatePopoverController::setFrequency(int frequency)
{
    TaskItem *t = task();
    // The range is checked before the number is cast to the enum, since the stored value later
    // indexes the title and interval tables.
    if (!t || frequency < 0 || frequency > int(RecurrenceRule::Frequency::Yearly))
        return;
    // Starts from the existing rule, so its interval is kept when only the frequency changes.
    RecurrenceRule rule = t->recurrenceRule().value_or(RecurrenceRule {});
    rule.frequency = RecurrenceRule::Frequency(frequency);
    // Chosen weekdays have a meaning only for a weekly rule; switching away from weekly and back
    // starts with none selected.
    if (rule.frequency != RecurrenceRule::Frequency::Weekly)
        rule.weekdays.clear();
    t->setRecurrenceRule(rule);
    // A repeat needs a date to count from, so a task without one becomes due today.
    if (!t->dueDate())
        t->setDueDate(startOfToday());
    commit();
}

void DatePopoverController::setInterval(int value)
{
    TaskItem *t = task();
    std::optional<RecurrenceRule> rule = t ? t->recurrenceRule() : std::nullopt;
    if (!rule)
        return;
    // Values outside the limits are pulled to the nearest one instead of being refused.
    rule->interval = std::clamp(value, shortestInterval(), longestInterval());
    t->setRecurrenceRule(rule);
    commit();
}

bool DatePopoverController::isWeekdaySelected(int weekday) const
{
    const std::optional<RecurrenceRule> rule = task() ? task()->recurrenceRule() : std::nullopt;
    return rule && rule->weekdays.contains(weekday);
}

void DatePopoverController::toggleWeekday(int weekday)
{
    TaskItem *t = task();
    std::optional<RecurrenceRule> rule = t ? t->recurrenceRule() : std::nullopt;
    if (!rule)
        return;
    if (rule->weekdays.contains(weekday)) {
        rule->weekdays.removeOne(weekday);
    } else {
        rule->weekdays.append(weekday);
        // Kept in ascending order whatever the order of clicks: 5 and then 2 is stored as 2, 5.
        std::sort(rule->weekdays.begin(), rule->weekdays.end());
    }
    t->setRecurrenceRule(rule);
    commit();
}

// Dereferences task() without a test, so callers must have checked that there is one. Call it
// after the fields are set, so that rescheduling sees the new dates and reminders.
void DatePopoverController::commit()
{
    task()->setModifiedAt(Clock::now());
    NotificationService::reschedule(*task());
}

// Like commit(), needs a shown task. It reads the due date back from the task, so it must run
// after the change.
void DatePopoverController::logDueChange()
{
    const TaskItem &t = *task();
    const QString label =
        t.dueDate() ? DateHelpers::taskDueLabel(*t.dueDate(), t.hasDueTime(), Calendar::current()) : u"none"_s;
    ActivityLogger::logTask(t, ActivityLogger::Action::edited, u"due → "_s + label, context());
}

void DatePopoverController::showAutoFixNote(const QString &note)
{
    m_autoFixNote = note;
    Q_EMIT autoFixNoteChanged();
}
