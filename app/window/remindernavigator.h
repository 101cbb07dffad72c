#pragma once

#include "core/services/reminders/remindertarget.h"

#include <QObject>
#include <QPointer>

class AppState;
class MainWindows;
class ModelContext;

// What a click on a notification does: a main window comes forward (a new one when all were
// closed) and shows the task or habit the notification is about. A record that is gone by then
// leaves the window as it was.
class ReminderNavigator : public QObject {
    Q_OBJECT
public:
    ReminderNavigator(MainWindows &windows, AppState &appState, ModelContext &context, QObject *parent = nullptr);

    void open(const ReminderTarget &target);

private:
    MainWindows &m_windows;
    AppState &m_appState;
    QPointer<ModelContext> m_context;
};
