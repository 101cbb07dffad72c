/*
 * Turns a habit into the figures and sentences of its detail panel, computing them from the habit
 * on each read instead of storing them. Only the habit, the settings and the month on show are
 * kept. When the habit reports a change, figuresChanged makes QML bindings read the figures again;
 * changeMonth() does the same for the month through monthChanged. The settings have to be in
 * place, from the constructor or classBegin(), before a figure that depends on the first weekday
 * is read.
 */
#include "app/habits/habitdetailcontroller.h"

#include "app/habits/habithistoryrow.h"
#include "app/habits/habitstat.h"
#include "app/habits/habittexts.h"
#include "app/qmlvaluelist.h"
#include "app/viewservices.h"
#include "core/models/habit.h"
#include "core/services/habits/habitmetrics.h"
#include "core/services/shell/settingsstore.h"
#include "core/support/datehelpers.h"
#include "core/support/sorteddistinct.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/weekdaynames.h"

#include <QSet>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// How many of the trend's twelve weeks met the habit's goal.
struct GoalWeeks {
    qsizetype met = 0;
    qsizetype shown = 0;
};

// The legend and its spoken counterpart both count through here, so they cannot disagree. The
// total is the size of the list that comes back, not a fixed 12.
GoalWeeks goalWeeksOf(const Habit &habit, const HabitMetrics::Moment &moment)
{
    const QList<HabitMetrics::WeekStat> trend = HabitMetrics::weeklyTrend(habit, moment, 12);
    return { std::count_if(trend.cbegin(), trend.cend(), [](const auto &week) { return week.succeeded; }),
             trend.size() };
}

HabitStat statCard(const QString &icon, const QString &title, const QString &value, const QString &caption)
{
    return { .icon = icon,
             .title = title,
             .value = value,
             .caption = caption,
             .accessibilityLabel = title + u": "_s + value + u' ' + caption };
}
} // namespace

HabitDetailController::HabitDetailController(QObject *parent)
    : QObject(parent)
    , m_month(currentMonth())
{
}

HabitDetailController::HabitDetailController(const SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_settings(&settings)
    , m_month(currentMonth())
{
}

// QML calls this after construction and before it assigns properties, so m_settings is set by the
// time setHabit() raises signals that make bindings read the figures.
void HabitDetailController::classBegin()
{
    m_settings = &ViewServices::of(this).settings();
}

HabitMetrics::Moment HabitDetailController::moment() const
{
    return HabitMetrics::Moment::current(m_settings->firstWeekday());
}

// Always the first of the month, so that months compare as plain dates: on 17 May this is 1 May,
// equal to an m_month showing May.
QDate HabitDetailController::currentMonth() const
{
    const QDate today = Calendar::current().dateOf(Clock::now());
    return QDate(today.year(), today.month(), 1);
}

void HabitDetailController::setHabit(Habit *habit)
{
    // Setting the same habit again must not throw the reader back to the current month.
    if (m_habit == habit)
        return;
    // Without this the previous habit would go on raising figuresChanged here, and coming back to
    // it later would connect it twice.
    if (m_habit)
        disconnect(m_habit, nullptr, this, nullptr);
    m_habit = habit;
    if (m_habit)
        connect(m_habit, &Habit::changed, this, &HabitDetailController::figuresChanged);
    // Another habit starts on the current month again.
    m_month = currentMonth();
    // Sent only after the habit and the month are both in place, since a handler may read either
    // at once.
    Q_EMIT habitChanged();
    Q_EMIT figuresChanged();
    Q_EMIT monthChanged();
}

int HabitDetailController::streak() const
{
    return m_habit ? HabitMetrics::currentStreak(*m_habit, moment()) : 0;
}

QString HabitDetailController::streakText() const
{
    return m_habit ? HabitTexts::streakSentence(*m_habit, streak()) : QString();
}

QString HabitDetailController::goalText() const
{
    return m_habit ? HabitTexts::goalText(*m_habit, m_settings->firstWeekday()) : QString();
}

QStringList HabitDetailController::reminderLabels() const
{
    if (!m_habit)
        return {};
    QStringList labels;
    // Sorted as minutes of the day, before they become text: 600, 480, 600 gives the labels for
    // 480 and 600, where sorting the labels could put "10:00" ahead of "8:00".
    const QList<int> minutes = sortedDistinct(m_habit->reminderMinutes());
    for (int m : minutes)
        labels.append(HabitMetrics::reminderLabel(m));
    return labels;
}

QVariantList HabitDetailController::statCards() const
{
    if (!m_habit)
        return {};
    const HabitMetrics::Moment now = moment();
    // One moment and one HabitDays serve both streaks and the completion, so the cards agree on
    // what today is even when read around midnight.
    const HabitMetrics::HabitDays days(*m_habit, now);
    const bool weekly = days.weeklyGoal().has_value();
    const int current = days.currentStreak();
    const int best = days.bestStreak();
    const HabitMetrics::Completion completion = HabitMetrics::completion(days, m_habit->createdAt(), 30);
    // The count is passed only to pick the plural form; the text has no %n because the card
    // already shows the number as its value.
    const QString currentCaption =
        weekly ? tr("consecutive week(s) on goal", nullptr, current) : tr("day(s)", nullptr, current);
    const QString bestCaption = weekly ? tr("week(s) in a row", nullptr, best) : tr("day(s) in a row", nullptr, best);
    const int scheduled = completion.scheduled;
    // The completion rate is a fraction rounded to a whole percent, so 0.667 reads "67%". Its
    // caption names the scheduled days the completion reports, which need not be the 30 asked for.
    return qmlValueList(QList<HabitStat> {
        statCard(u"flame.fill"_s, tr("Current Streak"), QString::number(current), currentCaption),
        statCard(u"trophy.fill"_s, tr("Best Streak"), QString::number(best), bestCaption),
        statCard(u"checkmark.seal.fill"_s, tr("Total Check-ins"), QString::number(m_habit->checkInDays().size()),
                 tr("all time")),
        statCard(u"chart.bar.fill"_s, tr("Completion"), tr("%1%").arg(std::lround(completion.rate * 100)),
                 tr("last %n scheduled day(s)", nullptr, scheduled)),
    });
}

QString HabitDetailController::trendRule() const
{
    return m_habit ? HabitTexts::trendRule(*m_habit) : QString();
}

QString HabitDetailController::trendLegend() const
{
    if (!m_habit)
        return {};
    const GoalWeeks weeks = goalWeeksOf(*m_habit, moment());
    return tr("%1 of %2 weeks on goal").arg(weeks.met).arg(weeks.shown);
}

QString HabitDetailController::trendAccessibilityLabel() const
{
    if (!m_habit)
        return {};
    const GoalWeeks weeks = goalWeeksOf(*m_habit, moment());
    return tr("%1 of %2 weeks met the goal").arg(weeks.met).arg(weeks.shown);
}

// With a target of 3, a day of 2 check-ins gets the badge "×2", the status "2 of 3" and is spoken
// as partial. With a target of 1, a single check-in has no badge, while a second one brings up
// "×2"; the spoken text stays "checked in" for both.
QVariantList HabitDetailController::historyRows() const
{
    if (!m_habit)
        return {};
    const int target = HabitMetrics::effectiveTarget(*m_habit);
    const Calendar calendar = Calendar::current();
    QList<HabitHistoryRow> rows;
    for (const HabitMetrics::HistoryEntry &entry : HabitMetrics::history(*m_habit, 20)) {
        const bool complete = entry.count >= target;
        const QString dayLabel = DateHelpers::taskDueLabel(calendar.startOfDay(entry.day), false);
        const QString spoken = target == 1 ? tr("%1: checked in").arg(dayLabel)
                                           : tr("%1: %2 of %3 check-ins, %4")
                                                 .arg(dayLabel)
                                                 .arg(entry.count)
                                                 .arg(target)
                                                 .arg(complete ? tr("complete") : tr("partial"));
        rows.append({
            .dayLabel = dayLabel,
            .badge = target > 1 || entry.count > 1 ? u"\u00D7%1"_s.arg(entry.count) : QString(),
            .status = complete ? tr("Complete") : tr("%1 of %2").arg(entry.count).arg(target),
            .complete = complete,
            .accessibilityLabel = spoken,
        });
    }
    return qmlValueList(rows);
}

QString HabitDetailController::historyCaption() const
{
    if (!m_habit || m_habit->checkInDays().isEmpty())
        return {};
    // Stops at the 20 that historyRows() asks for, so the two limits have to change together: 7
    // check-ins read "Last 7", 45 read "Last 20".
    return tr("Last %1 check-ins").arg(std::min<qsizetype>(m_habit->checkInDays().size(), 20));
}

QString HabitDetailController::monthTitle() const
{
    return Calendar::current().locale().toString(m_month, u"MMMM yyyy"_s);
}

bool HabitDetailController::canGoToNextMonth() const
{
    // Both sides are first days of a month, so this is false for the whole of the current month.
    return m_month < currentMonth();
}

QStringList HabitDetailController::weekdaySymbols() const
{
    return WeekdayNames::ordered(Calendar::current(), m_settings->firstWeekday(), QLocale::NarrowFormat);
}

QString HabitDetailController::perDayText() const
{
    if (!m_habit || m_habit->dailyTarget() < 2)
        return {};
    return tr("%1× per day").arg(m_habit->dailyTarget());
}

// A step that would pass the current month is refused whole, not shortened: from March, with April
// current, an offset of 2 leaves March on show. Going back has no limit but the range of QDate.
void HabitDetailController::changeMonth(int offset)
{
    const QDate next = m_month.addMonths(offset);
    // The limit holds for forward steps only, so that stepping back still works if the clock was
    // set back and the month shown now lies ahead.
    if (!next.isValid() || (offset > 0 && next > currentMonth()))
        return;
    m_month = next;
    Q_EMIT monthChanged();
}
