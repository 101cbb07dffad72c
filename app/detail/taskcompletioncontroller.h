#pragma once

#include "app/detail/tasksection.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

class SettingsStore;
class TaskIndex;

// Completing the shown task from the panel: the head row's checkbox, which refuses a blocked open
// task with a shake and asks whether to complete it anyway, "Won't Do", and what a checkbox says.
class TaskCompletionController : public TaskSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the task detail controller")
    Q_PROPERTY(bool isBlocked READ isBlocked NOTIFY detailChanged)
    Q_PROPERTY(bool confirmBlockedComplete READ confirmBlockedComplete NOTIFY confirmBlockedCompleteChanged)
    /// Refused completions since this task was shown; each one shakes the checkbox.
    Q_PROPERTY(int shakes READ shakes NOTIFY shakesChanged)

public:
    TaskCompletionController(ModelContext &context, TaskIndex &index, const SettingsStore &settings,
                             QObject *parent = nullptr);

    [[nodiscard]] bool isBlocked() const;
    [[nodiscard]] bool confirmBlockedComplete() const { return m_confirmBlockedComplete; }
    [[nodiscard]] int shakes() const { return m_shakes; }

    // The head row's checkbox: a blocked open task is refused and asks for confirmation.
    Q_INVOKABLE void toggleCompletedFromHeader();
    Q_INVOKABLE void completeAnyway();
    Q_INVOKABLE void dismissConfirmation();
    Q_INVOKABLE void markWontDo();
    // The checkbox's tooltip and accessible name for the header's task or a subtask.
    [[nodiscard]] Q_INVOKABLE static QString checkboxHelp(bool completed, bool wontDo, bool blocked);
    [[nodiscard]] Q_INVOKABLE static QString checkboxAccessibleName(TaskItem *task, bool blocked);

Q_SIGNALS:
    void confirmBlockedCompleteChanged();
    void shakesChanged();

protected:
    void resetViewState() override;

private:
    void setConfirmBlockedComplete(bool confirm);
    void toggleCompleted();

    TaskIndex &m_index;
    const SettingsStore &m_settings;
    bool m_confirmBlockedComplete = false;
    int m_shakes = 0;
};
