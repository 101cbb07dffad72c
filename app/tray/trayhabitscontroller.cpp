/*
 * Lists the habits scheduled for today, up to a row limit, with a badge of how many are done. A
 * refresh fetches and filters the habits and stores the totals, while each row's ring, count and
 * streak are computed from the habit whenever a role is read. Checking in only changes the habit;
 * the list follows once the model context publishes the change. As in the other tabs, nothing is
 * refreshed while this one is inactive.
 */
#include "app/tray/trayhabitscontroller.h"

#include "app/tray/traynavigation.h"
#include "core/models/habit.h"
#include "core/services/habits/habitcheckins.h"
#include "core/services/habits/habitmetrics.h"
#include "core/services/shell/settingsstore.h"
#include "core/support/colorhex.h"
#include "core/support/theme/thememanager.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"

using namespace Qt::StringLiterals;

namespace {
struct HabitRingState {
    int count = 0;
    // Divides the count in dayProgress, so it has to stay above zero.
    int target = 1;
    bool done = false;
};

// Reads the clock on each call, so the state belongs to the day on which the role is read.
// Check-ins beyond the target still count as done.
HabitRingState ringStateOf(const Habit &habit)
{
    const int count = HabitMetrics::checkInCount(habit, Clock::now());
    const int target = HabitMetrics::effectiveTarget(habit);
    return { count, target, count >= target };
}
} // namespace

TrayHabitsController::TrayHabitsController(ModelContext &context, SettingsStore &settings, ThemeManager &theme,
                                           TrayNavigation &navigation, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_settings(settings)
    , m_navigation(navigation)
{
    addRowRoles();
    connect(&m_context, &ModelContext::changesPublished, this, [this] { refresh(); });
    // New colours leave the choice of habits untouched, so the roles are refreshed without another
    // fetch.
    connect(&theme, &ThemeManager::paletteChanged, this, [this] { m_rows.refreshRoles(); });
}

QString TrayHabitsController::title() const
{
    return tr("Habits").toUpper();
}

void TrayHabitsController::setActive(bool active)
{
    // Set before refresh, which checks it; on deactivation the old rows and totals stay.
    m_active = active;
    refresh();
}

void TrayHabitsController::refresh()
{
    if (!m_active)
        return;
    const QDateTime now = Clock::now();
    FetchDescriptor<Habit> fetch;
    // The order decides which habits fall within the row limit, not just how they are arranged.
    fetch.sortBy = { SortDescriptor<Habit>::by(&Habit::sortOrder) };
    QList<Habit *> todays;
    for (Habit *habit : m_context.fetch(fetch).valueOr({})) {
        if (!habit->isArchived() && HabitMetrics::isScheduled(*habit, now))
            todays.append(habit);
    }
    // Progress covers all of today's habits, including those cut off below, so the badge can show
    // a higher total than there are rows.
    const HabitMetrics::Progress progress = HabitMetrics::todayProgress(
        QList<const Habit *>(todays.cbegin(), todays.cend()), HabitMetrics::Moment::current(m_settings.firstWeekday()));
    m_total = progress.total;
    m_done = progress.done;
    // first() must not be asked for more than the list holds, hence the minimum. If the limit were
    // 5, seven habits would give five rows and two hidden.
    const QList<Habit *> visible = todays.first(std::min<qsizetype>(rowLimit, todays.size()));
    m_hidden = int(todays.size() - visible.size());
    m_rows.setRows(ListRow::ofEach(visible));
    // A check-in can leave the same habits in the same order, so the roles need their own refresh
    // for the ring to move.
    m_rows.refreshRoles();
    Q_EMIT changed();
}

void TrayHabitsController::addRowRoles()
{
    m_rows.addRole<Habit>("habitColor", [](const Habit &habit) { return ColorHex::color(habit.colorHex()); });
    m_rows.addRole<Habit>("done", [](const Habit &habit) { return ringStateOf(habit).done; });
    m_rows.addRole<Habit>("dayProgress", [](const Habit &habit) {
        const HabitRingState state = ringStateOf(habit);
        // The cast avoids integer division, which would turn 1 of 4 into 0 instead of 0.25. The
        // cap keeps 3 of 2 at a full ring.
        return std::min(1.0, double(state.count) / state.target);
    });
    // What the ring's centre shows: a checkmark, the habit's symbol, or today's count.
    m_rows.addRole<Habit>("ringSymbol", [](const Habit &habit) {
        if (ringStateOf(habit).done)
            return u"checkmark"_s;
        // An empty symbol leaves the centre to ringCount, for habits that need two or more
        // check-ins a day.
        return habit.dailyTarget() < 2 ? habit.icon() : QString();
    });
    m_rows.addRole<Habit>("ringCount", [](const Habit &habit) { return QString::number(ringStateOf(habit).count); });
    m_rows.addRole<Habit>("ringToolTip", [](const Habit &habit) {
        return ringStateOf(habit).done ? tr("%1, done today").arg(habit.name()) : tr("Check in %1").arg(habit.name());
    });
    m_rows.addRole<Habit>("ringAccessibleName", [](const Habit &habit) {
        return ringStateOf(habit).done ? tr("Mark %1 not done").arg(habit.name()) : tr("Check in %1").arg(habit.name());
    });
    m_rows.addRole<Habit>("countText", [](const Habit &habit) {
        const HabitRingState state = ringStateOf(habit);
        return tr("%1/%2").arg(state.count).arg(state.target);
    });
    // Streaks depend on the first weekday, read from the settings at each evaluation, so these
    // roles capture the controller.
    m_rows.addRole<Habit>("streak", [this](const Habit &habit) {
        return HabitMetrics::currentStreak(habit, HabitMetrics::Moment::current(m_settings.firstWeekday()));
    });
    m_rows.addRole<Habit>("streakToolTip", [this](const Habit &habit) {
        const int streak = HabitMetrics::currentStreak(habit, HabitMetrics::Moment::current(m_settings.firstWeekday()));
        // The unit is given the streak as well, so that its wording can follow the number.
        return tr("%1-%2 streak").arg(streak).arg(HabitMetrics::streakUnit(habit, streak));
    });
    m_rows.addRole<Habit>("rowToolTip", [](const Habit &habit) { return tr("Open %1 in Quorvale").arg(habit.name()); });
}

QString TrayHabitsController::badgeText() const
{
    // Shows the totals of the last refresh: three of five habits done reads "3/5".
    return tr("%1/%2").arg(m_done).arg(m_total);
}

QString TrayHabitsController::badgeAccessibleName() const
{
    return tr("%1 of %2 done today").arg(m_done).arg(m_total);
}

QString TrayHabitsController::moreText() const
{
    return tr("+%1 more in Quorvale").arg(m_hidden);
}

void TrayHabitsController::checkIn(Habit *habit)
{
    // A null habit is ignored. The rows are not touched here; they are rebuilt through
    // changesPublished.
    if (habit)
        HabitCheckIns::adjust(*habit, Clock::now(), HabitDayAdjust::Tap, m_context);
}

void TrayHabitsController::openHabits()
{
    m_navigation.openSection(AppSection::Habits);
}
