/*
 * Shows what the rewarder holds after a focus session and carries out the answer to its offer
 * about the linked task. Toast and card are read from the rewarder each time, and its two signals
 * are passed on as the cue to read again. Completing the task goes through the model context, then
 * the engine, and last the rewarder, which drops the offer. All three are borrowed pointers set in
 * attach(), so that must run before any getter.
 */
#include "app/focus/grovesessionendcontroller.h"

#include "app/viewservices.h"
#include "core/models/taskitem.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/focus/focusengine.h"
#include "core/services/focus/groverewarder.h"
#include "core/services/tasks/taskservice.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelcontext.h"

#include <algorithm>

using namespace Qt::StringLiterals;

GroveSessionEndController::GroveSessionEndController(QObject *parent)
    : QObject(parent)
{
}

GroveSessionEndController::GroveSessionEndController(ModelContext &context, FocusEngine &engine,
                                                     GroveRewarder &rewarder, QObject *parent)
    : QObject(parent)
{
    attach(context, engine, rewarder);
}

void GroveSessionEndController::classBegin()
{
    const ViewServices &services = ViewServices::of(this);
    attach(services.context(), services.focusEngine(), services.groveRewarder());
}

void GroveSessionEndController::attach(ModelContext &context, FocusEngine &engine, GroveRewarder &rewarder)
{
    m_context = &context;
    m_engine = &engine;
    m_rewarder = &rewarder;
    // Only the rewarder's signals are relayed: a change in the engine alone doesn't make the view
    // read the toast's fallback values again.
    connect(m_rewarder, &GroveRewarder::toastChanged, this, &GroveSessionEndController::toastChanged);
    connect(m_rewarder, &GroveRewarder::pendingTaskChanged, this, &GroveSessionEndController::cardChanged);
}

// A reward of 0 points still counts as a reward and shows the toast.
bool GroveSessionEndController::showsToast() const
{
    return m_rewarder->lastPoints().has_value();
}

QString GroveSessionEndController::toastText() const
{
    return tr("+%1 points · new plant in your grove").arg(m_rewarder->lastPoints().value_or(0));
}

QString GroveSessionEndController::toastAccessibleName() const
{
    return tr("Earned %1 points").arg(m_rewarder->lastPoints().value_or(0));
}

QString GroveSessionEndController::toastSpeciesID() const
{
    return m_rewarder->lastSpeciesID().value_or(m_engine->plantID());
}

// Without a recorded stage, it is worked out from the engine's session length. Either way the
// result is held within 0 to 6, so a 9 would become 6.
int GroveSessionEndController::toastStage() const
{
    return std::clamp(m_rewarder->lastStage().value_or(GroveRewarder::toastStage(m_engine->totalSeconds())), 0, 6);
}

bool GroveSessionEndController::showsCard() const
{
    return m_rewarder->hasPendingTask();
}

QString GroveSessionEndController::cardSubtitle() const
{
    return m_rewarder->pendingTaskTitle().isEmpty() ? tr("Mark your linked task as done?")
                                                    : m_rewarder->pendingTaskTitle();
}

void GroveSessionEndController::completeLinkedTask()
{
    const std::optional<QUuid> taskID = m_rewarder->pendingTaskID();
    if (taskID) {
        ModelContext &context = *m_context;
        TaskItem *task = context.find<TaskItem>(*taskID);
        // The task may have been deleted or completed since the offer was made; then nothing is
        // changed or logged.
        if (task && !task->isCompleted()) {
            TaskService::complete(*task, context);
            task->setModifiedAt(Clock::now());
            ActivityLogger::logTask(*task, ActivityLogger::Action::completed, u"Completed after a focus session"_s,
                                    context);
            if (const StoreStatus saved = context.save(); !saved.isOk())
                qCWarning(lcFocus, "saving a task completed after focus failed: %s", qUtf8Printable(saved.error()));
            // The timer may be linked to another task by now, and that link must stay. A failed
            // save doesn't keep this one from being cleared.
            if (m_engine->linkedTaskID() == task->id())
                m_engine->setLinkedTask(std::nullopt, QString());
        }
    }
    // Outside the checks above, so the card also goes away when the task is gone or already done.
    m_rewarder->markLinkedTaskCompleted();
}

void GroveSessionEndController::dismissCard()
{
    m_rewarder->dismissPendingTask();
}
