#pragma once

#include "app/tasks/taskboardcolumn.h"
#include "app/tasks/taskboardnavigation.h"
#include "core/models/taskitem.h"

#include <QList>
#include <QObject>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <functional>

class AppState;
class ModelContext;
class TaskRowPresenter;
class ThemeManager;
struct TaskGroup;

// The board: one column per task group, each a model of its cards, kept by group id so a
// column keeps its view while its cards change; dropping a card applies the column's group.
// The keys act on one current card, which is the selected task while the board has them: the
// arrows move it, and when its task leaves the board the card after it takes its place.
class TaskBoardController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The board is made by the task list")
    Q_PROPERTY(QList<QObject *> columns READ columnObjects NOTIFY columnsChanged)
    /// Where the current card stands; -1 for both while there is none.
    Q_PROPERTY(int currentColumn READ currentColumn NOTIFY currentChanged)
    Q_PROPERTY(int currentRow READ currentRow NOTIFY currentChanged)
    /// Whether the board has the keyboard focus: its current card is then the selected task.
    Q_PROPERTY(bool hasKeys READ hasKeys WRITE setHasKeys NOTIFY hasKeysChanged)
public:
    TaskBoardController(ModelContext &context, AppState &appState, const ThemeManager &theme,
                        const TaskRowPresenter &presenter, QObject *parent = nullptr);

    void showGroups(const QList<TaskGroup> &groups);
    // Recomputes the faces of the cards whose task the predicate picks.
    void refreshTasks(const std::function<bool(const PersistentModel &)> &changed);
    void refreshAll();
    [[nodiscard]] QList<TaskBoardColumn *> columns() const { return m_columns; }
    [[nodiscard]] QList<QObject *> columnObjects() const { return { m_columns.cbegin(), m_columns.cend() }; }

    [[nodiscard]] int currentColumn() const { return m_current.place.column; }
    [[nodiscard]] int currentRow() const { return m_current.place.row; }
    [[nodiscard]] bool hasKeys() const { return m_hasKeys; }
    void setHasKeys(bool hasKeys);
    // A new view: no card of the last one is current.
    void forgetCurrent();

    // The tasks a drag carries (TaskDragPayload) become members of the column's group.
    Q_INVOKABLE void drop(const QString &payload, const QString &groupID);
    // Moves the current card by that many columns or rows (TaskBoardNavigation::step) and
    // selects its task.
    Q_INVOKABLE void moveCurrent(int columns, int rows);
    // No card is current, and no task selected.
    Q_INVOKABLE void clearCurrent();

Q_SIGNALS:
    void columnsChanged();
    void currentChanged();
    void hasKeysChanged();

private:
    struct Current {
        QUuid taskID;
        // Its column's group, so the place is found again after columns come or go.
        QString groupID;
        TaskBoardPlace place;
    };

    // The selected task's card becomes current; a cleared selection keeps the place, for the
    // selected card may be about to leave the board.
    void followSelection();
    // After the cards changed: the current card's new place, or the card that took it.
    void followCurrent();
    void setCurrent(const TaskBoardPlace &place);
    [[nodiscard]] TaskBoardPlace placeOf(const QUuid &taskID) const;
    [[nodiscard]] TaskItem *taskAt(const TaskBoardPlace &place) const;
    [[nodiscard]] QList<int> counts() const;
    void selectCurrent();

    ModelContext &m_context;
    AppState &m_appState;
    const ThemeManager &m_theme;
    const TaskRowPresenter &m_presenter;
    QList<TaskBoardColumn *> m_columns;
    Current m_current;
    bool m_hasKeys = false;
};
