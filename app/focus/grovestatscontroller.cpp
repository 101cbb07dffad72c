#include "app/focus/grovestatscontroller.h"

#include "app/focus/grovestyle.h"
#include "app/menuchoice.h"
#include "app/viewservices.h"
#include "core/models/focussession.h"
#include "core/models/forestprofile.h"
#include "core/services/focus/forestcatalog.h"
#include "core/services/focus/groverewarder.h"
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

int axisStep(int largest)
{
    for (const int step : axisSteps) {
        if (largest <= step * axisStepCount)
            return step;
    }
    const int hour = 60;
    return (largest + axisStepCount * hour - 1) / (axisStepCount * hour) * hour;
}

// A tile; a tint left out is the accent colour.
QVariantMap tile(const QString &icon, const QVariant &tint, const QString &value, const QString &label)
{
    return { { u"icon"_s, icon }, { u"tint"_s, tint }, { u"value"_s, value }, { u"label"_s, label } };
}

QVariantList slices(const QList<GroveBreakdownSlice> &breakdown)
{
    qint64 largest = 1;
    for (const GroveBreakdownSlice &slice : breakdown)
        largest = std::max(largest, slice.seconds);
    QVariantList entries;
    for (const GroveBreakdownSlice &slice : breakdown) {
        const QString duration = ForestCatalog::durationLabel(slice.seconds);
        entries.append(
            QVariantMap { { u"name"_s, slice.name },
                          { u"duration"_s, duration },
                          { u"fraction"_s, double(slice.seconds) / double(largest) },
                          { u"accessibleName"_s, GroveStatsController::tr("%1, %2").arg(slice.name, duration) } });
    }
    return entries;
}

int completedBetween(const QList<FocusSession *> &sessions, const QDateTime &from, const QDateTime &to)
{
    return int(std::count_if(sessions.cbegin(), sessions.cend(), [&](const FocusSession *s) {
        return s->kind() == u"focus"_s && s->completed() && s->startedAt() >= from && s->startedAt() < to;
    }));
}

// The system calendar's week, not the first weekday chosen in the settings.
QDateTime startOfSystemWeek(const Calendar &calendar, const QDateTime &now)
{
    const Calendar system(calendar.timeZone(), Calendar::weekdayNumber(calendar.locale().firstDayOfWeek()),
                          calendar.locale());
    return system.startOfWeek(now);
}
} // namespace

GroveStatsController::GroveStatsController(QObject *parent)
    : QObject(parent)
{
}

GroveStatsController::GroveStatsController(ModelContext &context, GroveRewarder &rewarder, QObject *parent)
    : QObject(parent)
{
    attach(context, rewarder);
}

void GroveStatsController::classBegin()
{
    const ViewServices &services = ViewServices::of(this);
    attach(services.context(), services.groveRewarder());
}

void GroveStatsController::attach(ModelContext &context, GroveRewarder &rewarder)
{
    m_context = &context;
    m_rewarder = &rewarder;
    m_store.watch(context, rewarder, { &FocusSession::staticEntityType(), &ForestProfile::staticEntityType() });
    connect(&m_store, &GroveStoreWatch::changed, this, &GroveStatsController::changed);
}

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

void GroveStatsController::setRangeIndex(int index)
{
    if (index >= 0 && index < int(rangeDayCounts.size()))
        setRangeDays(rangeDayCounts[std::size_t(index)]);
}

QVariantList GroveStatsController::rangeChoices()
{
    const std::array<QString, rangeDayCounts.size()> labels { tr("Week"), tr("2 Weeks"), tr("Month") };
    QList<MenuChoice> choices;
    for (std::size_t i = 0; i < rangeDayCounts.size(); ++i)
        choices.append(MenuChoice(labels[i], rangeDayCounts[i]));
    return MenuChoice::list(choices);
}

QList<FocusSession *> GroveStatsController::sessions() const
{
    return m_context->fetch<FocusSession>().valueOr({});
}

QList<FocusSession *> GroveStatsController::rangeSessions() const
{
    const Calendar calendar = Calendar::current();
    const QDateTime from = calendar.startOfDay(calendar.dateOf(Clock::now()).addDays(-(m_rangeDays - 1)));
    QList<FocusSession *> inRange = sessions();
    inRange.removeIf([&from](const FocusSession *session) { return session->startedAt() < from; });
    return inRange;
}

QVariantList GroveStatsController::tiles() const
{
    const QList<FocusSession *> all = sessions();
    const ForestProfile *profile = m_rewarder->profile();
    const int streak = ForestCatalog::currentStreak(all, profile ? profile->protectedDays() : QList<QDateTime>(),
                                                    Clock::now(), Calendar::current());
    return { tile(u"hourglass"_s, QVariant(), ForestCatalog::durationLabel(ForestCatalog::totalFocusSeconds(all)),
                  tr("Total Focus")),
             tile(u"checkmark.circle.fill"_s, GroveStyle::success(),
                  QString::number(ForestCatalog::completedFocusCount(all)), tr("Sessions")),
             tile(u"flame.fill"_s, QColor(0xFF, 0x95, 0x00),
                  streak == 1 ? tr("%n day", nullptr, streak) : tr("%n days", nullptr, streak), tr("Current Streak")),
             tile(u"gauge.with.needle"_s, QColor(0xAF, 0x52, 0xDE),
                  ForestCatalog::durationLabel(ForestCatalog::averageSessionSeconds(all)), tr("Avg Session")) };
}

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
    const int step = axisStep(top);
    QVariantList marks;
    for (int minutes = 0; minutes <= top; minutes += step)
        marks.append(QVariantMap { { u"fraction"_s, minutes / double(top) }, { u"label"_s, tr("%1m").arg(minutes) } });
    return marks;
}

QVariantList GroveStatsController::days() const
{
    const Calendar calendar = Calendar::current();
    const QList<GroveDayStat> stats = ForestCatalog::dailyFocusMinutes(sessions(), m_rangeDays, Clock::now(), calendar);
    const int every = m_rangeDays < 7 ? 1 : m_rangeDays / 7;
    const double top = chartTop();
    QVariantList bars;
    for (qsizetype i = 0; i < stats.size(); ++i) {
        const QDate date = calendar.dateOf(stats[i].day);
        const QString shortDate = calendar.locale().toString(date, u"MMM d"_s);
        bars.append(QVariantMap { { u"label"_s, i % every == 0 ? shortDate : QString() },
                                  { u"minutes"_s, stats[i].minutes },
                                  { u"fraction"_s, stats[i].minutes / top },
                                  { u"accessibleName"_s, tr("%1, %2 minutes").arg(shortDate).arg(stats[i].minutes) } });
    }
    return bars;
}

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
    return ForestCatalog::focusMinutes(sessions(), today, calendar.addDays(today, 1));
}

int GroveStatsController::minutesThisWeek() const
{
    const Calendar calendar = Calendar::current();
    const QDateTime start = startOfSystemWeek(calendar, Clock::now());
    return ForestCatalog::focusMinutes(sessions(), start, calendar.addDays(start, 7));
}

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
        if (day > today)
            break;
        const int minutes = ForestCatalog::focusMinutes(all, day, calendar.addDays(day, 1));
        if (minutes >= 1 && minutes > week.bestMinutes) {
            week.bestMinutes = minutes;
            week.bestDay = WeekdayNames::name(calendar, calendar.weekday(day), QLocale::LongFormat);
        }
    }
    return week;
}

QString GroveStatsController::deltaDescription(int delta, const QString &suffix)
{
    if (delta == 0)
        return tr("even");
    return (delta > 0 ? tr("up %1") : tr("down %1")).arg(QString::number(std::abs(delta)) + suffix);
}

QVariantList GroveStatsController::weekColumns() const
{
    const Week figures = week();
    const auto column = [](const QString &value, const QString &label, int delta, const QString &suffix) {
        return QVariantMap {
            { u"value"_s, value },
            { u"label"_s, label },
            { u"deltaText"_s, delta == 0 ? tr("even") : QString::number(std::abs(delta)) + suffix },
            { u"deltaSymbol"_s,
              delta > 0       ? u"arrow.up.right"_s
                  : delta < 0 ? u"arrow.down.right"_s
                              : u"equal"_s },
            { u"deltaSign"_s,
              delta > 0       ? 1
                  : delta < 0 ? -1
                              : 0 },
            { u"accessibleName"_s,
              tr("%1: %2, %3 versus last week").arg(label, value, deltaDescription(delta, suffix)) },
        };
    };
    return { column(ForestCatalog::durationLabel(qint64(figures.minutes) * 60), tr("Focused"),
                    figures.minutes - figures.lastMinutes, tr("m", "minutes")),
             column(QString::number(figures.completed), tr("Sessions"), figures.completed - figures.lastCompleted,
                    QString()) };
}

QString GroveStatsController::bestDayName() const
{
    const QString name = week().bestDay;
    return name.isEmpty() ? u"—"_s : name;
}

QString GroveStatsController::bestDayMinutes() const
{
    const Week figures = week();
    return figures.bestDay.isEmpty() ? QString() : tr("%1m").arg(figures.bestMinutes);
}

QString GroveStatsController::lastWeekLine() const
{
    const Week figures = week();
    const int sessions = figures.lastCompleted;
    return tr("Last week: %1 · %2")
        .arg(ForestCatalog::durationLabel(qint64(figures.lastMinutes) * 60),
             sessions == 1 ? tr("%n session", nullptr, sessions) : tr("%n sessions", nullptr, sessions));
}
