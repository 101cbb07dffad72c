/*
 * Edits a habit through a draft, so that leaving the editor without saving changes nothing.
 * begin() fills the draft from the habit or for a new one, the setters and reminder calls alter it
 * through changeDraft(), and save() hands it to HabitService and closes. Captions, choices and
 * rows are built from the draft when read, which is why draftChanged alone refreshes them. The
 * draft outlives closing and is replaced by the next begin().
 */
#include "app/habits/habiteditcontroller.h"

#include "app/habits/habitreminderrow.h"
#include "app/habits/habitweekdaycell.h"
#include "app/menuchoice.h"
#include "app/qmlvaluelist.h"
#include "core/models/habit.h"
#include "core/services/habits/habitmetrics.h"
#include "core/services/habits/habitservice.h"
#include "core/services/shell/settingsstore.h"
#include "core/support/colorhex.h"
#include "core/support/theme/pickerpalette.h"
#include "core/support/theme/spokennames.h"
#include "platform/calendar.h"
#include "platform/store/modelcontext.h"
#include "platform/weekdaynames.h"

using namespace Qt::StringLiterals;

// The settings and the reminder scheduler are held by reference and must outlive the editor; the
// context is tracked by a QPointer, which save() checks.
HabitEditController::HabitEditController(ModelContext &context, const SettingsStore &settings,
                                         HabitReminderScheduler &reminders, QObject *parent)
    : QObject(parent)
    , m_context(&context)
    , m_settings(settings)
    , m_reminders(reminders)
{
}

void HabitEditController::begin(Habit *habit, double nextSortOrder, bool hasPartner)
{
    m_habit = habit;
    m_nextSortOrder = nextSortOrder;
    m_hasPartner = hasPartner;
    // The sharing setting feeds only a new habit's draft; an existing habit's draft is made from
    // the habit alone.
    m_draft = habit ? HabitDraft::of(*habit) : HabitDraft::forNewHabit(m_settings.shareHabits());
    m_isOpen = true;
    // Both signals go out unconditionally, after the members are set: title and partner state hang
    // on openChanged, and the fields must reload even if the editor was already open on another
    // habit.
    Q_EMIT openChanged();
    Q_EMIT draftChanged();
}

QString HabitEditController::title() const
{
    return m_habit ? tr("Edit Habit") : tr("New Habit");
}

QString HabitEditController::saveLabel() const
{
    return m_habit ? tr("Save") : tr("Create");
}

// The change runs on a copy that is then compared, so an edit without effect sends no signal. That
// keeps a field that writes back the value it was just given from going round in a loop.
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
    // Held to 1 to 20: 0 becomes 1 and 25 becomes 20.
    changeDraft([&](HabitDraft &d) { d.dailyTarget = std::clamp(target, 1, 20); });
}

void HabitEditController::setWeeklyGoal(int goal)
{
    // The goal doubles as the index into weeklyGoalChoices(): 0 is "Off" and 3 is "3 days a week".
    // The upper bound and that list have to change together.
    changeDraft([&](HabitDraft &d) { d.weeklyGoal = std::clamp(goal, 0, 7); });
}

void HabitEditController::setShared(bool shared)
{
    changeDraft([&](HabitDraft &d) { d.isShared = shared; });
}

QVariantList HabitEditController::iconChoices() const
{
    // The list order is the order of the choices. These names are also what the draft stores, so
    // an icon that is renamed or dropped here leaves a habit using it with no choice marked.
    static const QStringList symbols = { u"leaf"_s,       u"drop"_s,           u"flame"_s,      u"book"_s,
                                         u"dumbbell"_s,   u"figure.run"_s,     u"bed.double"_s, u"pills"_s,
                                         u"fork.knife"_s, u"music.note"_s,     u"paintbrush"_s, u"brain.head.profile"_s,
                                         u"sun.max"_s,    u"moon"_s,           u"heart"_s,      u"dollarsign.circle"_s,
                                         u"pencil"_s,     u"cup.and.saucer"_s, u"lungs"_s,      u"eye"_s };
    QList<MenuChoice> icons;
    for (const QString &symbol : symbols) {
        const QString word = SpokenNames::symbol(symbol);
        icons.append(MenuChoice(word, symbol)
                         .withSymbol(symbol)
                         .markedCurrent(symbol == m_draft.icon)
                         .withAccessibleName(tr("%1 icon").arg(word)));
    }
    return MenuChoice::list(icons);
}

QVariantList HabitEditController::palette() const
{
    QList<MenuChoice> swatches;
    // The current swatch is found by comparing text, so a draft colour written in other letter
    // case than the palette's marks none.
    for (const QString &hex : PickerPalette::all()) {
        const QString word = SpokenNames::color(hex);
        swatches.append(MenuChoice(word, hex)
                            .withColor(ColorHex::color(hex))
                            .markedCurrent(hex == m_draft.colorHex)
                            .withAccessibleName(word));
    }
    return MenuChoice::list(swatches);
}

QVariantList HabitEditController::weekdayCells() const
{
    const Calendar calendar = Calendar::current();
    QList<HabitWeekdayCell> cells;
    // The cells follow the first weekday from the settings, but each carries its own weekday
    // number, so toggleWeekday() does not depend on a cell's position.
    for (int weekday : HabitMetrics::orderedWeekdays(m_settings.firstWeekday())) {
        const bool selected = m_draft.weekdays.contains(weekday);
        const QString name = WeekdayNames::name(calendar, weekday, QLocale::LongFormat);
        cells.append(
            { .weekday = weekday, .symbol = HabitMetrics::weekdaySymbol(weekday), .name = name, .selected = selected });
    }
    return qmlValueList(cells);
}

QString HabitEditController::repeatCaption() const
{
    // An empty set of weekdays stands for every day, not for none.
    return m_draft.weekdays.isEmpty() ? tr("Repeats every day") : tr("Repeats on selected days");
}

QStringList HabitEditController::weeklyGoalChoices()
{
    QStringList choices { tr("Off") };
    for (int n = 1; n <= 7; ++n)
        choices.append(tr("%n day(s) a week", nullptr, n));
    return choices;
}

QString HabitEditController::goalCaption() const
{
    if (m_draft.weeklyGoal < 1)
        return tr("Streaks count consecutive complete scheduled days.");
    const int goal = m_draft.weeklyGoal;
    return tr("A week succeeds at %n complete day(s). Streaks count in weeks.", nullptr, goal);
}

QVariantList HabitEditController::reminders() const
{
    QList<HabitReminderRow> rows;
    // Rows keep the order of the draft's list, unsorted, because removeReminder() and
    // setReminderTime() take the row as an index into it. 510 minutes become hour 8, minute 30;
    // the remainder by 24 turns 1440 into hour 0.
    for (int minutes : m_draft.reminderMinutes) {
        const QString label = HabitMetrics::reminderLabel(minutes);
        rows.append({ .hour = (minutes / 60) % 24,
                      .minute = minutes % 60,
                      .label = label,
                      .removeLabel = tr("Remove reminder at %1").arg(label) });
    }
    return qmlValueList(rows);
}

QString HabitEditController::reminderCaption() const
{
    // Both switches must be on: the one for notifications as a whole and the one for habits.
    if (m_settings.notificationsEnabled() && m_settings.habitRemindersEnabled())
        return tr("Delivered on scheduled days. Requires notifications to stay enabled in Settings.");
    return tr("Notifications are currently off in Settings. Reminders won't be delivered until they're re-enabled.");
}

QString HabitEditController::sharingCaption() const
{
    return m_draft.isShared ? tr("Whoever you share with can see this habit's progress and check-ins.")
                            : tr("Only you can see this habit.");
}

void HabitEditController::toggleWeekday(int weekday)
{
    changeDraft([&](HabitDraft &d) { d.toggleWeekday(weekday); });
}

void HabitEditController::addReminder()
{
    // Appended at the end, so the row numbers of the existing reminders stay valid.
    changeDraft([](HabitDraft &d) { d.reminderMinutes.append(d.nextReminderMinutes()); });
}

void HabitEditController::removeReminder(int row)
{
    changeDraft([&](HabitDraft &d) {
        // A row out of range leaves the copy untouched, and changeDraft() then sends no signal.
        if (row >= 0 && row < d.reminderMinutes.size())
            d.reminderMinutes.removeAt(row);
    });
}

void HabitEditController::setReminderTime(int row, int hour, int minute)
{
    changeDraft([&](HabitDraft &d) {
        // Stored as minutes since midnight: 8:30 becomes 510. Hour and minute are clamped
        // separately, so 24:75 becomes 23:59, or 1439.
        if (row >= 0 && row < d.reminderMinutes.size())
            d.reminderMinutes[row] = std::clamp(hour, 0, 23) * 60 + std::clamp(minute, 0, 59);
    });
}

void HabitEditController::save()
{
    // A refused save leaves the editor open with its draft. The check of m_isOpen also makes a
    // second save() after the first do nothing, so a double click cannot write the habit twice.
    if (!m_isOpen || !m_context || !m_draft.canSave())
        return;
    // m_habit is null for a new habit; the sort order and partner state are those given to
    // begin().
    HabitService::save(m_draft, m_habit, m_nextSortOrder, m_hasPartner, *m_context, m_reminders);
    close();
}

void HabitEditController::cancel()
{
    close();
}

void HabitEditController::close()
{
    // Lets openChanged go out once for each closing, however often cancel() is called.
    if (!m_isOpen)
        return;
    m_isOpen = false;
    Q_EMIT openChanged();
}
