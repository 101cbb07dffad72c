/*
 * Turns a focus goal from the rewarder's profile and the minutes handed in by the page into ring,
 * label and stepper values, and writes a stepped goal back. The getters keep no results: they work
 * from m_daily, m_minutesDone and the profile, and the one changed() signal has QML read them
 * again. Changes in the store reach that signal through m_store. attach() must run before the goal
 * is read, as goal() goes through m_rewarder.
 */
#include "app/focus/grovegoalcontroller.h"

#include "app/viewservices.h"
#include "core/models/forestprofile.h"
#include "core/services/focus/groverewarder.h"
#include "platform/log.h"
#include "platform/store/modelcontext.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

GroveGoalController::GroveGoalController(QObject *parent)
    : QObject(parent)
{
}

GroveGoalController::GroveGoalController(ModelContext &context, GroveRewarder &rewarder, QObject *parent)
    : QObject(parent)
{
    attach(context, rewarder);
}

void GroveGoalController::classBegin()
{
    // QML calls this before it assigns properties, so the collaborators are in place when bindings
    // first read the goal.
    const ViewServices &services = ViewServices::of(this);
    attach(services.context(), services.groveRewarder());
}

void GroveGoalController::attach(ModelContext &context, GroveRewarder &rewarder)
{
    m_context = &context;
    m_rewarder = &rewarder;
    m_store.watch(context, rewarder, { &ForestProfile::staticEntityType() });
    connect(&m_store, &GroveStoreWatch::changed, this, &GroveGoalController::changed);
}

void GroveGoalController::setDaily(bool daily)
{
    if (m_daily == daily)
        return;
    // m_minutesDone stays as it was, so the caller must also supply the count for the new period.
    m_daily = daily;
    Q_EMIT changed();
}

void GroveGoalController::setMinutesDone(int minutes)
{
    if (m_minutesDone == minutes)
        return;
    m_minutesDone = minutes;
    Q_EMIT changed();
}

bool GroveGoalController::isAvailable() const
{
    // goal() returns 0 both for a missing profile and for a goal of 0; this tells them apart.
    return m_rewarder->profile() != nullptr;
}

int GroveGoalController::goal() const
{
    const ForestProfile *profile = m_rewarder->profile();
    if (!profile)
        return 0;
    return m_daily ? profile->dailyGoalMinutes() : profile->weeklyGoalMinutes();
}

double GroveGoalController::fraction() const
{
    const int target = goal();
    // The test for a target under 1 also prevents division by zero. 90 minutes of 60 gives 1, not
    // 1.5.
    return target < 1 ? 0 : std::min(1.0, double(m_minutesDone) / double(target));
}

double GroveGoalController::ringFraction() const
{
    // An empty goal still shows where the ring starts.
    return std::max(0.004, fraction());
}

QString GroveGoalController::centreText() const
{
    if (goal() < 1)
        return u"—"_s;
    return tr("%1%").arg(qint64(std::round(fraction() * 100)));
}

QString GroveGoalController::title() const
{
    return m_daily ? tr("Daily Goal") : tr("Weekly Goal");
}

QString GroveGoalController::progressLine() const
{
    const int target = goal();
    return target < 1 ? tr("No goal set") : tr("%1 of %2 min").arg(m_minutesDone).arg(target);
}

QString GroveGoalController::stepperLabel() const
{
    return tr("%1 min").arg(goal());
}

QString GroveGoalController::stepperAccessibleName() const
{
    return m_daily ? tr("Daily goal, in minutes") : tr("Weekly goal, in minutes");
}

QString GroveGoalController::accessibleName() const
{
    return (m_daily ? tr("Daily goal: %1 of %2 minutes") : tr("Weekly goal: %1 of %2 minutes"))
        .arg(m_minutesDone)
        .arg(goal());
}

GroveGoalController::Limits GroveGoalController::limits() const
{
    // Up to 12 hours in quarter hours, or 70 hours in whole hours.
    return m_daily ? Limits { 720, 15 } : Limits { 4200, 60 };
}

bool GroveGoalController::canIncrease() const
{
    return isAvailable() && goal() < limits().maximum;
}

bool GroveGoalController::canDecrease() const
{
    return isAvailable() && goal() > 0;
}

void GroveGoalController::increase()
{
    step(1);
}

void GroveGoalController::decrease()
{
    step(-1);
}

void GroveGoalController::step(int direction)
{
    ForestProfile *profile = m_rewarder->profile();
    if (!profile)
        return;
    const Limits bounds = limits();
    // A goal off the step grid keeps its offset: 25 steps to 40 or 10.
    const int current = goal();
    // Daily, 710 steps up to 720 and 10 steps down to 0. A stored 800 clamps to 720 either way:
    // the test below drops the press up and accepts the press down.
    const int stepped = std::clamp(current + direction * bounds.step, 0, bounds.maximum);
    // A stored goal outside the range never moves against the press.
    if ((stepped - current) * direction <= 0)
        return;
    if (m_daily)
        profile->setDailyGoalMinutes(stepped);
    else
        profile->setWeeklyGoalMinutes(stepped);
    // A failed save leaves the edit in the record; the store keeps it pending.
    if (const StoreStatus saved = m_context->save(); !saved.isOk())
        qCWarning(lcFocus, "saving a focus goal failed: %s", qUtf8Printable(saved.error()));
    // Emitted after a failed save too, since the profile already holds the new goal.
    Q_EMIT changed();
}
