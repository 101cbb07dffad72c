#pragma once

#include "core/models/taskitem.h"
#include "core/models/tasktemplate.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppState;
class LiveQueryModel;
class ModelContext;
class TaskIndex;
Q_MOC_INCLUDE("app/models/livequerymodel.h")

// The templates of the task list's header: saving the selected task as one, making a task from
// one, and renaming, reordering and deleting them.
class TemplatesController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The templates controller is made by the application")
    /// The templates in the user's order, each as "object" with the roles name, icon and dueText.
    Q_PROPERTY(LiveQueryModel *templates READ templates CONSTANT)
    Q_PROPERTY(bool canSaveSelected READ canSaveSelected NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedTitle READ selectedTitle NOTIFY selectionChanged)
public:
    TemplatesController(ModelContext &context, TaskIndex &index, AppState &appState, QObject *parent = nullptr);

    [[nodiscard]] LiveQueryModel *templates() const { return m_templates; }
    [[nodiscard]] bool canSaveSelected() const { return selectedTask() != nullptr; }
    [[nodiscard]] QString selectedTitle() const;

    // Whether Save may run: a task is selected and the trimmed name is not empty.
    [[nodiscard]] Q_INVOKABLE bool canSaveAs(const QString &name) const;
    // False when the trimmed name is empty.
    Q_INVOKABLE bool saveSelected(const QString &name);
    // The new task goes to the top of the selected list, or of the Inbox.
    Q_INVOKABLE void instantiate(TaskTemplate *tmpl);
    Q_INVOKABLE void rename(TaskTemplate *tmpl, const QString &name);
    Q_INVOKABLE void move(int from, int to);
    Q_INVOKABLE void remove(TaskTemplate *tmpl);
    // "due same day", "due +2d", or nothing without a due day.
    [[nodiscard]] static QString dueText(const TaskTemplate &tmpl);

Q_SIGNALS:
    void selectionChanged();

private:
    [[nodiscard]] TaskItem *selectedTask() const;
    [[nodiscard]] QList<TaskTemplate *> ordered() const;

    ModelContext &m_context;
    TaskIndex &m_index;
    AppState &m_appState;
    LiveQueryModel *m_templates;
};
