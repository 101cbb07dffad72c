#pragma once

#include "app/tasks/taskboardcolumn.h"
#include "core/models/taskitem.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class ModelContext;
class TaskRowPresenter;
class ThemeManager;
struct TaskGroup;

// The board: one column per task group, each a model of its cards, kept by group id so a
// column keeps its view while its cards change; dropping a card applies the column's group.
class TaskBoardController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The board is made by the task list")
    Q_PROPERTY(QList<QObject *> columns READ columnObjects NOTIFY columnsChanged)
public:
    TaskBoardController(ModelContext &context, const ThemeManager &theme, const TaskRowPresenter &presenter,
                        QObject *parent = nullptr);

    void showGroups(const QList<TaskGroup> &groups);
    // Recomputes the faces of the cards whose task the predicate picks.
    void refreshTasks(const std::function<bool(const PersistentModel &)> &changed);
    void refreshAll();
    [[nodiscard]] QList<TaskBoardColumn *> columns() const { return m_columns; }
    [[nodiscard]] QList<QObject *> columnObjects() const { return { m_columns.cbegin(), m_columns.cend() }; }

    // The tasks a drag carries (TaskDragPayload) become members of the column's group.
    Q_INVOKABLE void drop(const QString &payload, const QString &groupID);

Q_SIGNALS:
    void columnsChanged();

private:
    ModelContext &m_context;
    const ThemeManager &m_theme;
    const TaskRowPresenter &m_presenter;
    QList<TaskBoardColumn *> m_columns;
};
