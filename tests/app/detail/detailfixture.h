#pragma once

#include "core/services/shell/appstate.h"
#include "core/support/theme/thememanager.h"
#include "tests/support/servicesfixture.h"

#include <QStringList>

class TaskItem;
class UserAccount;

// The services of the detail panel's tests, with the navigation state and the theme, and helpers
// that read what an edit left behind.
class DetailFixture : public ServicesFixture {
protected:
    UserAccount *account(const QString &name, bool isMe);
    // The activity entries of the store, oldest first, as "action: detail".
    [[nodiscard]] QStringList activities() const;
    // Schedules the task's reminders, as an edit elsewhere would have.
    static void scheduleReminders(const TaskItem *task);
    // The identifiers of the pending notification requests, once queued work has run.
    [[nodiscard]] QStringList pendingReminders() const;
    // What the outbox holds once queued work has run.
    [[nodiscard]] QList<SyncChangeRecorder::Change> settledOutbox() const;

    AppState m_appState { m_settings };
    ThemeManager m_theme { m_defaults };
};
