#include "habiteditcontroller.h"

#include "calendar.h"
#include "habit.h"
#include "habitmetrics.h"
#include "habitservice.h"
#include "modelcontext.h"
#include "pickerpalette.h"
#include "settingsstore.h"

using namespace Qt::StringLiterals;

HabitEditController::HabitEditController(ModelContext &context, QObject *parent)
    : QObject(parent)
    , m_context(&context)
{
}

void HabitEditController::begin(Habit *habit, double nextSortOrder, bool hasPartner)
{
    m_habit = habit;
    m_nextSortOrder = nextSortOrder;
    m_hasPartner = hasPartner;
    m_draft = habit ? HabitDraft::of(*habit) : HabitDraft::forNewHabit(SettingsStore::shared().shareHabits());
    m_isOpen = true;
    Q_EMIT openChanged();
    Q_EMIT draftChanged();
}

QString HabitEditController::title() const
{
    return m_habit ? u"Edit Habit"_s : u"New Habit"_s;
}

QString HabitEditController::saveLabel() const
{
    return m_habit ? u"Save"_s : u"Create"_s;
}

void HabitEditController::changeDraft(const std::function<void(HabitDraft &)> &change)
{
    HabitDraft draft = m_draft;
    change(draft);
    if (draft == m_draft)
        return;
    m_draft = draft;
    Q_EMIT draftChanged();
}

void HabitEditController::setName(const QString &name)
{
    changeDraft([&](HabitDraft &d) { d.name = name; });
}

void HabitEditController::setIcon(const QString &icon)
{
    changeDraft([&](HabitDraft &d) { d.icon = icon; });
}

void HabitEditController::setColorHex(const QString &hex)
{
    changeDraft([&](HabitDraft &d) { d.colorHex = hex; });
}

void HabitEditController::setDailyTarget(int target)
{
    changeDraft([&](HabitDraft &d) { d.dailyTarget = std::clamp(target, 1, 20); });
}

void HabitEditController::setWeeklyGoal(int goal)
{
    changeDraft([&](HabitDraft &d) { d.weeklyGoal = std::clamp(goal, 0, 7); });
}

void HabitEditController::setShared(bool shared)
{
    changeDraft([&](HabitDraft &d) { d.isShared = shared; });
}

QStringList HabitEditController::iconChoices()
{
    return { u"leaf"_s,       u"drop"_s,           u"flame"_s,      u"book"_s,
             u"dumbbell"_s,   u"figure.run"_s,     u"bed.double"_s, u"pills"_s,
             u"fork.knife"_s, u"music.note"_s,     u"paintbrush"_s, u"brain.head.profile"_s,
             u"sun.max"_s,    u"moon"_s,           u"heart"_s,      u"dollarsign.circle"_s,
             u"pencil"_s,     u"cup.and.saucer"_s, u"lungs"_s,      u"eye"_s };
}

QStringList HabitEditController::palette()
{
    return PickerPalette::all();
}

QVariantList HabitEditController::weekdayCells() const
{
    const QLocale locale = Calendar::current().locale();
    QVariantList cells;
    for (int weekday : HabitMetrics::orderedWeekdays()) {
        const bool selected = m_draft.weekdays.contains(weekday);
        const QString name = locale.dayName(Calendar::qtDayOfWeek(weekday), QLocale::LongFormat);
        cells.append(QVariantMap { { u"weekday"_s, weekday },
                                   { u"symbol"_s, HabitMetrics::weekdaySymbol(weekday) },
                                   { u"name"_s, name },
                                   { u"selected"_s, selected },
                                   { u"accessibilityLabel"_s, selected ? name + u", scheduled"_s : name } });
    }
    return cells;
}

QString HabitEditController::repeatCaption() const
{
    return m_draft.weekdays.isEmpty() ? u"Repeats every day"_s : u"Repeats on selected days"_s;
}

QStringList HabitEditController::weeklyGoalChoices()
{
    QStringList choices { u"Off"_s };
    for (int n = 1; n <= 7; ++n)
        choices.append(u"%1 day%2 a week"_s.arg(n).arg(n == 1 ? QString() : u"s"_s));
    return choices;
}

QString HabitEditController::goalCaption() const
{
    if (m_draft.weeklyGoal < 1)
        return u"Streaks count consecutive complete scheduled days."_s;
    return u"A week succeeds at %1 complete day%2. Streaks count in weeks."_s.arg(m_draft.weeklyGoal)
        .arg(m_draft.weeklyGoal == 1 ? QString() : u"s"_s);
}

QVariantList HabitEditController::reminders() const
{
    QVariantList rows;
    for (int minutes : m_draft.reminderMinutes) {
        const QString label = HabitMetrics::reminderLabel(minutes);
        rows.append(QVariantMap { { u"hour"_s, (minutes / 60) % 24 },
                                  { u"minute"_s, minutes % 60 },
                                  { u"label"_s, label },
                                  { u"removeLabel"_s, u"Remove reminder at "_s + label } });
    }
    return rows;
}

QString HabitEditController::reminderCaption() const
{
    const SettingsStore &settings = SettingsStore::shared();
    if (settings.notificationsEnabled() && settings.habitRemindersEnabled())
        return u"Delivered on scheduled days. Requires notifications to stay enabled in Settings."_s;
    return u"Notifications are currently off in Settings. Reminders won't be delivered until they're re-enabled."_s;
}

QString HabitEditController::sharingCaption() const
{
    return m_draft.isShared ? u"Whoever you share with can see this habit's progress and check-ins."_s
                            : u"Only you can see this habit."_s;
}

void HabitEditController::toggleWeekday(int weekday)
{
    changeDraft([&](HabitDraft &d) { d.toggleWeekday(weekday); });
}

void HabitEditController::addReminder()
{
    changeDraft([](HabitDraft &d) { d.reminderMinutes.append(d.nextReminderMinutes()); });
}

void HabitEditController::removeReminder(int row)
{
    changeDraft([&](HabitDraft &d) {
        if (row >= 0 && row < d.reminderMinutes.size())
            d.reminderMinutes.removeAt(row);
    });
}

void HabitEditController::setReminderTime(int row, int hour, int minute)
{
    changeDraft([&](HabitDraft &d) {
        if (row >= 0 && row < d.reminderMinutes.size())
            d.reminderMinutes[row] = std::clamp(hour, 0, 23) * 60 + std::clamp(minute, 0, 59);
    });
}

void HabitEditController::save()
{
    if (!m_isOpen || !m_context || !m_draft.canSave())
        return;
    HabitService::save(m_draft, m_habit, m_nextSortOrder, m_hasPartner, *m_context);
    close();
}

void HabitEditController::cancel()
{
    close();
}

void HabitEditController::close()
{
    if (!m_isOpen)
        return;
    m_isOpen = false;
    Q_EMIT openChanged();
}
