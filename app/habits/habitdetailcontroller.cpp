#include "habitdetailcontroller.h"

#include "calendar.h"
#include "clock.h"
#include "datehelpers.h"
#include "habit.h"
#include "habitmetrics.h"
#include "habittexts.h"

#include <QSet>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
QString plural(int count, const QString &word)
{
    return count == 1 ? word : word + u's';
}

QVariantMap card(const QString &icon, const QString &title, const QString &value, const QString &caption)
{
    return { { u"icon"_s, icon },
             { u"title"_s, title },
             { u"value"_s, value },
             { u"caption"_s, caption },
             { u"accessibilityLabel"_s, title + u": "_s + value + u' ' + caption } };
}
} // namespace

HabitDetailController::HabitDetailController(QObject *parent)
    : QObject(parent)
    , m_month(currentMonth())
{
}

QDate HabitDetailController::currentMonth() const
{
    const QDate today = Calendar::current().dateOf(Clock::now());
    return QDate(today.year(), today.month(), 1);
}

void HabitDetailController::setHabit(Habit *habit)
{
    if (m_habit == habit)
        return;
    if (m_habit)
        disconnect(m_habit, nullptr, this, nullptr);
    m_habit = habit;
    if (m_habit)
        connect(m_habit, &Habit::changed, this, &HabitDetailController::figuresChanged);
    // Another habit starts on the current month again.
    m_month = currentMonth();
    Q_EMIT habitChanged();
    Q_EMIT figuresChanged();
    Q_EMIT monthChanged();
}

int HabitDetailController::streak() const
{
    return m_habit ? HabitMetrics::currentStreak(*m_habit) : 0;
}

QString HabitDetailController::streakText() const
{
    return m_habit ? HabitTexts::streakSentence(*m_habit, streak()) : QString();
}

QString HabitDetailController::goalText() const
{
    return m_habit ? HabitTexts::goalText(*m_habit) : QString();
}

QStringList HabitDetailController::reminderLabels() const
{
    if (!m_habit)
        return {};
    QList<int> minutes = m_habit->reminderMinutes();
    std::sort(minutes.begin(), minutes.end());
    minutes.erase(std::unique(minutes.begin(), minutes.end()), minutes.end());
    QStringList labels;
    for (int m : minutes)
        labels.append(HabitMetrics::reminderLabel(m));
    return labels;
}

QVariantList HabitDetailController::statCards() const
{
    if (!m_habit)
        return {};
    const HabitMetrics::Moment moment = HabitMetrics::Moment::current();
    const HabitMetrics::HabitDays days(*m_habit, moment);
    const bool weekly = days.weeklyGoal().has_value();
    const int current = days.currentStreak();
    const int best = days.bestStreak();
    const HabitMetrics::Completion completion = HabitMetrics::completion(days, m_habit->createdAt(), 30);
    const QString currentCaption =
        weekly ? plural(current, u"consecutive week"_s) + u" on goal"_s : plural(current, u"day"_s);
    return {
        card(u"flame.fill"_s, u"Current Streak"_s, QString::number(current), currentCaption),
        card(u"trophy.fill"_s, u"Best Streak"_s, QString::number(best),
             plural(best, weekly ? u"week"_s : u"day"_s) + u" in a row"_s),
        card(u"checkmark.seal.fill"_s, u"Total Check-ins"_s, QString::number(m_habit->checkInDays().size()),
             u"all time"_s),
        card(u"chart.bar.fill"_s, u"Completion"_s, QString::number(std::lround(completion.rate * 100)) + u'%',
             u"last %1 "_s.arg(completion.scheduled) + plural(completion.scheduled, u"scheduled day"_s)),
    };
}

QString HabitDetailController::trendRule() const
{
    return m_habit ? HabitTexts::trendRule(*m_habit) : QString();
}

QString HabitDetailController::trendLegend() const
{
    if (!m_habit)
        return {};
    const QList<HabitMetrics::WeekStat> trend = HabitMetrics::weeklyTrend(*m_habit, 12);
    const auto met = std::count_if(trend.cbegin(), trend.cend(), [](const auto &week) { return week.succeeded; });
    return u"%1 of %2 weeks on goal"_s.arg(met).arg(trend.size());
}

QString HabitDetailController::trendAccessibilityLabel() const
{
    QString legend = trendLegend();
    return legend.replace(u"weeks on goal"_s, u"weeks met the goal"_s);
}

QVariantList HabitDetailController::historyRows() const
{
    if (!m_habit)
        return {};
    const int target = HabitMetrics::effectiveTarget(*m_habit);
    const Calendar calendar = Calendar::current();
    QVariantList rows;
    for (const HabitMetrics::HistoryEntry &entry : HabitMetrics::history(*m_habit, 20)) {
        const bool complete = entry.count >= target;
        const QString dayLabel = DateHelpers::taskDueLabel(calendar.startOfDay(entry.day), false);
        const QString spoken = target == 1 ? dayLabel + u": checked in"_s
                                           : u"%1: %2 of %3 check-ins, %4"_s.arg(dayLabel)
                                                 .arg(entry.count)
                                                 .arg(target)
                                                 .arg(complete ? u"complete"_s : u"partial"_s);
        rows.append(QVariantMap {
            { u"dayLabel"_s, dayLabel },
            { u"badge"_s, target > 1 || entry.count > 1 ? u"\u00D7%1"_s.arg(entry.count) : QString() },
            { u"status"_s, complete ? u"Complete"_s : u"%1 of %2"_s.arg(entry.count).arg(target) },
            { u"complete"_s, complete },
            { u"accessibilityLabel"_s, spoken },
        });
    }
    return rows;
}

QString HabitDetailController::historyCaption() const
{
    if (!m_habit || m_habit->checkInDays().isEmpty())
        return {};
    return u"Last %1 check-ins"_s.arg(std::min<qsizetype>(m_habit->checkInDays().size(), 20));
}

QString HabitDetailController::monthTitle() const
{
    return Calendar::current().locale().toString(m_month, u"MMMM yyyy"_s);
}

bool HabitDetailController::canGoToNextMonth() const
{
    return m_month < currentMonth();
}

QStringList HabitDetailController::weekdaySymbols() const
{
    return HabitMetrics::orderedWeekdaySymbols();
}

QString HabitDetailController::perDayText() const
{
    if (!m_habit || m_habit->dailyTarget() < 2)
        return {};
    return u"%1\u00D7 per day"_s.arg(m_habit->dailyTarget());
}

void HabitDetailController::changeMonth(int offset)
{
    const QDate next = m_month.addMonths(offset);
    if (!next.isValid() || (offset > 0 && next > currentMonth()))
        return;
    m_month = next;
    Q_EMIT monthChanged();
}
