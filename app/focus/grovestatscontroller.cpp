/*
 * Turns the stored focus sessions and the grove profile into the statistics page's tiles, bar
 * chart, breakdowns and week summary. Each getter fetches the sessions and computes its figures
 * anew; the chosen range is the only setting kept here. It drives the chart and the breakdowns,
 * while the tiles cover all sessions and the week figures follow the calendar week. A change in
 * the store, the theme or the range emits changed() as the cue to read again. attach() must run
 * before the getters, as it sets the borrowed collaborators.
 */
#include "app/focus/grovestatscontroller.h"

#include "app/focus/grovechartmarks.h"
#include "app/focus/grovestatslice.h"
#include "app/focus/grovestattile.h"
#include "app/focus/groveweekcolumn.h"
#include "app/menuchoice.h"
#include "app/qmlvaluelist.h"
#include "app/viewservices.h"
#include "core/models/focussession.h"
#include "core/models/forestprofile.h"
#include "core/services/focus/forestcatalog.h"
#include "core/services/focus/groverewarder.h"
#include "core/support/theme/thememanager.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"
#include "platform/weekdaynames.h"

#include <QColor>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {
// The chart's ranges in days, in the order its segments show them.
constexpr std::array rangeDayCounts { 7, 14, 30 };

// The value axis counts minutes in round steps, of minutes and then of hours, with at most this
// many steps from 0 to its top; an empty chart still spans the smallest readable scale.
constexpr std::array axisSteps { 1, 2, 5, 10, 15, 20, 30, 60, 90, 120, 180, 240, 360, 480, 720 };
constexpr int axisStepCount = 4;
constexpr int smallestAxisTop = 10;

// Picks the smallest listed step that reaches the value in four steps. For 25 minutes, 5 reaches
// only 20, so the step is 10.
int axisStep(int largest)
{
    for (const int step : axisSteps) {
        if (largest <= step * axisStepCount)
            return step;
    }
    const int hour = 60;
    // Past 2880 minutes, four steps of 720, the list runs out and the step becomes whole hours,
    // rounded up. For 3000 minutes, 3239 / 240 gives 13, so the step is 780 and four of them reach
    // 3120.
    return (largest + axisStepCount * hour - 1) / (axisStepCount * hour) * hour;
}

QVariantList slices(const QList<GroveBreakdownSlice> &breakdown)
{
    // Starting at 1 keeps the division below from dividing by zero when every slice has 0 seconds.
    // The longest slice fills its bar: 3600 and 900 seconds give 1.0 and 0.25.
    qint64 largest = 1;
    for (const GroveBreakdownSlice &slice : breakdown)
        largest = std::max(largest, slice.seconds);
    QList<GroveStatSlice> entries;
    for (const GroveBreakdownSlice &slice : breakdown) {
        const QString duration = ForestCatalog::durationLabel(slice.seconds);
        entries.append({ .name = slice.name,
                         .duration = duration,
                         .fraction = double(slice.seconds) / double(largest),
                         .accessibleName = GroveStatsController::tr("%1, %2").arg(slice.name, duration) });
    }
    return qmlValueList(entries);
}

// The start counts and the end doesn't, so a session that begins exactly at a week's boundary
// falls into one week, not two. A session belongs to the week it started in, however long it ran.
int completedBetween(const QList<FocusSession *> &sessions, const QDateTime &from, const QDateTime &to)
{
    return int(std::count_if(sessions.cbegin(), sessions.cend(), [&](const FocusSession *s) {
        return s->kind() == u"focus"_s && s->completed() && s->startedAt() >= from && s->startedAt() < to;
    }));
}

// The system calendar's week, not the first weekday chosen in the settings.
QDateTime startOfSystemWeek(const Calendar &calendar, const QDateTime &now)
{
    // Time zone and locale stay those of the given calendar; only the first weekday is replaced,
    // by the locale's own.
    const Calendar system(calendar.timeZone(), Calendar::weekdayNumber(calendar.locale().firstDayOfWeek()),
                          calendar.locale());
    return system.startOfWeek(now);
}
} // namespace

GroveStatsController::GroveStatsController(QObject *parent)
    : QObject(parent)
{
}

GroveStatsController::GroveStatsController(ModelContext &context, GroveRewarder &rewarder, const ThemeManager &theme,
                                           QObject *parent)
    : QObject(parent)
{
    attach(context, rewarder, theme);
}

void GroveStatsController::classBegin()
{
    const ViewServices &services = ViewServices::of(this);
    attach(services.context(), services.groveRewarder(), services.theme());
}

void GroveStatsController::attach(ModelContext &context, GroveRewarder &rewarder, const ThemeManager &theme)
{
    m_context = &context;
    m_rewarder = &rewarder;
    m_theme = &theme;
    // The tiles' tints follow the windows' light or dark.
    connect(&theme, &ThemeManager::isDarkChanged, this, &GroveStatsController::changed);
    m_store.watch(context, rewarder, { &FocusSession::staticEntityType(), &ForestProfile::staticEntityType() });
    connect(&m_store, &GroveStoreWatch::changed, this, &GroveStatsController::changed);
}

// Accepts only the listed ranges, so rangeIndex() can find the value again. Any other number is
// ignored without a signal.
void GroveStatsController::setRangeDays(int days)
{
    if (m_rangeDays == days || std::ranges::find(rangeDayCounts, days) == rangeDayCounts.end())
        return;
    m_rangeDays = days;
    Q_EMIT changed();
}

int GroveStatsController::rangeIndex() const
{
    return int(std::ranges::find(rangeDayCounts, m_rangeDays) - rangeDayCounts.begin());
}

// An index outside the segments, such as -1 for no selection, leaves the range as it is.
void GroveStatsController::setRangeIndex(int index)
{
    if (index >= 0 && index < int(rangeDayCounts.size()))
        setRangeDays(rangeDayCounts[std::size_t(index)]);
}

QVariantList GroveStatsController::rangeChoices()
{
    // Labels and day counts pair up by position. A range added to rangeDayCounts without a label
    // here would compile and show an empty one.
    const std::array<QString, rangeDayCounts.size()> labels { tr("Week"), tr("2 Weeks"), tr("Month") };
    QList<MenuChoice> choices;
    for (std::size_t i = 0; i < rangeDayCounts.size(); ++i)
        choices.append(MenuChoice(labels[i], rangeDayCounts[i]));
    return MenuChoice::list(choices);
}

// A failed fetch reads as no sessions, so the page shows zeros and empty lists.
QList<FocusSession *> GroveStatsController::sessions() const
{
    return m_context->fetch<FocusSession>().valueOr({});
}

QList<FocusSession *> GroveStatsController::rangeSessions() const
{
    const Calendar calendar = Calendar::current();
    // Today is one of the range's days, hence the minus 1: a range of 7 starts at the beginning of
    // the day six days ago.
    const QDateTime from = calendar.startOfDay(calendar.dateOf(Clock::now()).addDays(-(m_rangeDays - 1)));
    QList<FocusSession *> inRange = sessions();
    inRange.removeIf([&from](const FocusSession *session) { return session->startedAt() < from; });
    return inRange;
}

// These figures ignore the chosen range. The streak also takes the profile's protected days, or
// none when there is no profile.
QVariantList GroveStatsController::tiles() const
{
    const QList<FocusSession *> all = sessions();
    const ForestProfile *profile = m_rewarder->profile();
    const int streak = ForestCatalog::currentStreak(all, profile ? profile->protectedDays() : QList<QDateTime>(),
                                                    Clock::now(), Calendar::current());
    return qmlValueList(QList<GroveStatTile> {
        { u"hourglass"_s, QColor(), ForestCatalog::durationLabel(ForestCatalog::totalFocusSeconds(all)),
          tr("Total Focus") },
        { u"checkmark.circle.fill"_s, m_theme->successColor(), QString::number(ForestCatalog::completedFocusCount(all)),
          tr("Sessions") },
        { u"flame.fill"_s, ThemeManager::streakColor(), tr("%n day(s)", nullptr, streak), tr("Current Streak") },
        { u"gauge.with.needle"_s, ThemeManager::glowColor(),
          ForestCatalog::durationLabel(ForestCatalog::averageSessionSeconds(all)), tr("Avg Session") } });
}

// Takes the largest of the smallest scale, the busiest day and the daily goal, and rounds it up to
// a whole number of axis steps. With a busiest day of 25 minutes and no higher goal, the step is
// 10 and the top 30. The result is at least 10, so the other chart getters can divide by it.
int GroveStatsController::chartTop() const
{
    int largest = smallestAxisTop;
    for (const GroveDayStat &day :
         ForestCatalog::dailyFocusMinutes(sessions(), m_rangeDays, Clock::now(), Calendar::current()))
        largest = std::max(largest, day.minutes);
    const ForestProfile *profile = m_rewarder->profile();
    if (profile && profile->dailyGoalMinutes() >= 1)
        largest = std::max(largest, profile->dailyGoalMinutes());
    const int step = axisStep(largest);
    return (largest + step - 1) / step * step;
}

QVariantList GroveStatsController::valueMarks() const
{
    const int top = chartTop();
    // Rounding up never passes four steps, so the top yields the same step that chartTop() used
    // and the last mark lands exactly on it: a top of 30 gives marks at 0, 10, 20 and 30.
    const int step = axisStep(top);
    QList<GroveChartMark> marks;
    for (int minutes = 0; minutes <= top; minutes += step)
        marks.append({ .fraction = minutes / double(top), .label = tr("%1m").arg(minutes) });
    return qmlValueList(marks);
}

QVariantList GroveStatsController::days() const
{
    const Calendar calendar = Calendar::current();
    const QList<GroveDayStat> stats = ForestCatalog::dailyFocusMinutes(sessions(), m_rangeDays, Clock::now(), calendar);
    // Thins out the date labels so they don't crowd: 7 days label every bar, 14 every second, and
    // 30 every fourth, because 30 / 7 is cut to 4. The accessible name keeps the date on all bars.
    const int every = m_rangeDays < 7 ? 1 : m_rangeDays / 7;
    // A double, so that the division below keeps its fraction; as integers, every bar short of the
    // top would become 0.
    const double top = chartTop();
    QList<GroveChartBar> bars;
    for (qsizetype i = 0; i < stats.size(); ++i) {
        const QDate date = calendar.dateOf(stats[i].day);
        const QString shortDate = calendar.locale().toString(date, u"MMM d"_s);
        bars.append({ .label = i % every == 0 ? shortDate : QString(),
                      .minutes = stats[i].minutes,
                      .fraction = stats[i].minutes / top,
                      .accessibleName = tr("%1, %2 minutes").arg(shortDate).arg(stats[i].minutes) });
    }
    return qmlValueList(bars);
}

// Returns -1 when there is no goal to draw, which a real fraction can't be. chartTop() counts the
// goal in, so the line stays within the chart: a goal of 25 under a top of 30 sits at about 0.83.
double GroveStatsController::goalFraction() const
{
    const ForestProfile *profile = m_rewarder->profile();
    if (!profile || profile->dailyGoalMinutes() < 1)
        return -1;
    return profile->dailyGoalMinutes() / double(chartTop());
}

QString GroveStatsController::chartAccessibleName() const
{
    return tr("Focused minutes per day over the last %1 days").arg(m_rangeDays);
}

QVariantList GroveStatsController::subjects() const
{
    return slices(ForestCatalog::subjectBreakdown(rangeSessions(), 6));
}

QVariantList GroveStatsController::projects() const
{
    return slices(ForestCatalog::projectBreakdown(rangeSessions(), 6));
}

bool GroveStatsController::hasProfile() const
{
    return m_rewarder->profile() != nullptr;
}

int GroveStatsController::minutesToday() const
{
    const Calendar calendar = Calendar::current();
    const QDateTime today = calendar.startOfDay(Clock::now());
    // The range ends at the start of the next day, not at the present moment.
    return ForestCatalog::focusMinutes(sessions(), today, calendar.addDays(today, 1));
}

int GroveStatsController::minutesThisWeek() const
{
    const Calendar calendar = Calendar::current();
    const QDateTime start = startOfSystemWeek(calendar, Clock::now());
    return ForestCatalog::focusMinutes(sessions(), start, calendar.addDays(start, 7));
}

// Gathers the figures of this week and the last from one fetch and one reading of the clock, so
// both weeks share the same boundary. Each getter that uses it computes the whole week again.
GroveStatsController::Week GroveStatsController::week() const
{
    const Calendar calendar = Calendar::current();
    const QDateTime now = Clock::now();
    const QList<FocusSession *> all = sessions();
    const QDateTime start = startOfSystemWeek(calendar, now);
    const QDateTime end = calendar.addDays(start, 7);
    const QDateTime lastStart = calendar.addDays(start, -7);
    Week week;
    week.minutes = ForestCatalog::focusMinutes(all, start, end);
    week.completed = completedBetween(all, start, end);
    week.lastMinutes = ForestCatalog::focusMinutes(all, lastStart, start);
    week.lastCompleted = completedBetween(all, lastStart, start);
    const QDateTime today = calendar.startOfDay(now);
    for (int offset = 0; offset < 7; ++offset) {
        const QDateTime day = calendar.addDays(start, offset);
        // Days still to come are left out. In a week that starts on Monday, a Wednesday checks
        // three days and stops at Thursday.
        if (day > today)
            break;
        const int minutes = ForestCatalog::focusMinutes(all, day, calendar.addDays(day, 1));
        // A tie keeps the earlier day, since a later one must be strictly longer. Without a single
        // full minute on any day, no best day is set, and the getters below test for that empty
        // name.
        if (minutes >= 1 && minutes > week.bestMinutes) {
            week.bestMinutes = minutes;
            week.bestDay = WeekdayNames::name(calendar, calendar.weekday(day), QLocale::LongFormat);
        }
    }
    return week;
}

// The sign becomes a word and the number loses it: 15 with "m" reads "up 15m", and -2 without a
// suffix reads "down 2".
QString GroveStatsController::deltaDescription(int delta, const QString &suffix)
{
    if (delta == 0)
        return tr("even");
    return (delta > 0 ? tr("up %1") : tr("down %1")).arg(QString::number(std::abs(delta)) + suffix);
}

QVariantList GroveStatsController::weekColumns() const
{
    const Week figures = week();
    // Builds one column from a value and its difference from last week. The sign goes into the
    // symbol and deltaSign, while the visible text holds only the amount.
    const auto column = [](const QString &value, const QString &label, int delta, const QString &suffix) {
        return GroveWeekColumn {
            .value = value,
            .label = label,
            .deltaText = delta == 0 ? tr("even") : QString::number(std::abs(delta)) + suffix,
            .deltaSymbol = delta > 0 ? u"arrow.up.right"_s
                : delta < 0          ? u"arrow.down.right"_s
                                     : u"equal"_s,
            .deltaSign = delta > 0 ? 1
                : delta < 0        ? -1
                                   : 0,
            .accessibleName = tr("%1: %2, %3 versus last week").arg(label, value, deltaDescription(delta, suffix)),
        };
    };
    // durationLabel() takes seconds, so the minutes are multiplied by 60, widened first to keep
    // the product from overflowing an int. The session count needs no unit, hence the empty
    // suffix.
    return qmlValueList(
        QList<GroveWeekColumn> { column(ForestCatalog::durationLabel(qint64(figures.minutes) * 60), tr("Focused"),
                                        figures.minutes - figures.lastMinutes, tr("m", "minutes")),
                                 column(QString::number(figures.completed), tr("Sessions"),
                                        figures.completed - figures.lastCompleted, QString()) });
}

QString GroveStatsController::bestDayName() const
{
    const QString name = week().bestDay;
    return name.isEmpty() ? u"—"_s : name;
}

// Empty when there is no best day, where bestDayName() shows a dash instead.
QString GroveStatsController::bestDayMinutes() const
{
    const Week figures = week();
    return figures.bestDay.isEmpty() ? QString() : tr("%1m").arg(figures.bestMinutes);
}

// Gives last week's totals for the whole seven days, even while the current week has only begun.
QString GroveStatsController::lastWeekLine() const
{
    const Week figures = week();
    const int sessions = figures.lastCompleted;
    return tr("Last week: %1 · %2")
        .arg(ForestCatalog::durationLabel(qint64(figures.lastMinutes) * 60), tr("%n session(s)", nullptr, sessions));
}
