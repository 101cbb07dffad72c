#pragma once

#include "core/services/reminders/remindertarget.h"

#include <QObject>
#include <QPointer>

class AppState;
class FreedesktopNotifications;
class MainWindows;
class ModelContext;

// What a click on a notification does: a main window comes forward (a new one when all were
// closed) and shows the task or habit the notification is about. A record that is gone by then
// leaves the window as it was. The desktop's token for the click lets the window come forward
// under Wayland, where a window may not take the focus on its own.
class ReminderNavigator : public QObject {
    Q_OBJECT
public:
    // `clicks`: the service whose clicks are answered, for the token each comes with.
    ReminderNavigator(MainWindows &windows, AppState &appState, ModelContext &context,
                      const FreedesktopNotifications *clicks = nullptr, QObject *parent = nullptr);

    void open(const ReminderTarget &target);

private:
    MainWindows &m_windows;
    AppState &m_appState;
    QPointer<ModelContext> m_context;
    const FreedesktopNotifications *m_clicks;
};
