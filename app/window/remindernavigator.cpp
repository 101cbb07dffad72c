/*
 * Answers a notification click in two steps: a main window is raised whatever the target is, then
 * the record is fetched by its id and the shared application state is pointed at it. A lookup that
 * finds nothing ends there, with only the window raised.
 */
#include "app/window/remindernavigator.h"

#include "app/window/mainwindows.h"
#include "core/models/habit.h"
#include "core/models/taskitem.h"
#include "core/services/reminders/reminderengine.h"
#include "core/services/shell/appstate.h"
#include "platform/notifications/freedesktopnotifications.h"
#include "platform/store/modelcontext.h"

ReminderNavigator::ReminderNavigator(MainWindows &windows, AppState &appState, ModelContext &context,
                                     const FreedesktopNotifications *clicks, QObject *parent)
    : QObject(parent)
    , m_windows(windows)
    , m_appState(appState)
    , m_context(&context)
    , m_clicks(clicks)
{
}

void ReminderNavigator::open(const ReminderTarget &target)
{
    // The window first: a habit is selected in a Habits page that exists, after its own reset.
    m_windows.raiseWindow({ m_clicks ? m_clicks->activationToken() : QString(), {} });
    // The QPointer turns null once the context is destroyed, and without a context no record can
    // be fetched.
    if (!m_context)
        return;
    switch (target.kind) {
    case ReminderTarget::Kind::Task:
        if (const TaskItem *task = ReminderEngine::fetchTask(target.id, *m_context))
            m_appState.showTask(*task);
        break;
    case ReminderTarget::Kind::Habit:
        if (Habit *habit = ReminderEngine::fetchHabit(target.id, *m_context)) {
            m_appState.setSection(AppSection::Habits);
            m_windows.habits().select(habit);
        }
        break;
    // A target of no kind is answered by the raised window alone.
    case ReminderTarget::Kind::None:
        break;
    }
}
