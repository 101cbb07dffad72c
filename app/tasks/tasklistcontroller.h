#pragma once

#include "app/tasks/tasklistmodel.h"
#include "app/tasks/taskrowpresenter.h"
#include "app/tasks/tasksectionrows.h"
#include "core/models/taskitem.h"
#include "core/models/taskviewmodes.h"
#include "core/services/tasks/taskgrouping.h"
#include "core/services/tasks/taskqueries.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

class AppState;
class ModelChanges;
class ModelContext;
class SettingsStore;
class TaskBoardController;
class TaskIndex;
class ThemeManager;
struct TaskListSection;

// The C++ behind the middle column of the Tasks section: the tasks of the sidebar selection in
// scope, as sections of rows or as a board, the per-view grouping, sorting and layout, the
// collapsed sections and unfolded tasks, and the keyboard commands on the selected task.
class TaskListController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The task list is made by the application")
    Q_PROPERTY(TaskListModel *model READ model CONSTANT)
    Q_PROPERTY(TaskBoardController *board READ board CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY viewChanged)
    Q_PROPERTY(int taskCount READ taskCount NOTIFY taskCountChanged)
    /// "3 tasks", "1 item" in the Trash, "5 completed tasks" in Completed.
    Q_PROPERTY(QString countLine READ countLine NOTIFY taskCountChanged)
    /// The position of the view's grouping in TaskGroupModes::all, and of its order in TaskSortModes::all.
    Q_PROPERTY(int groupMode READ groupModeIndex WRITE setGroupModeIndex NOTIFY viewChanged)
    Q_PROPERTY(int sortMode READ sortModeIndex WRITE setSortModeIndex NOTIFY viewChanged)
    Q_PROPERTY(QStringList groupModeNames READ groupModeNames CONSTANT)
    Q_PROPERTY(QStringList sortModeNames READ sortModeNames CONSTANT)
    /// The sort menu is tinted while the view is grouped or not in custom order.
    Q_PROPERTY(bool isCustomised READ isCustomised NOTIFY viewChanged)
    Q_PROPERTY(bool usesBoard READ usesBoard WRITE setUsesBoard NOTIFY viewChanged)
    /// What the layout toggle does: back to the list from the board, or over to the board.
    Q_PROPERTY(QString layoutToggleText READ layoutToggleText NOTIFY viewChanged)
    // The layout shown, which a reader is told as the switch changes it.
    Q_PROPERTY(QString layoutName READ layoutName NOTIFY viewChanged)
    /// Completed and Trash have no quick-add bar, grouping or board.
    Q_PROPERTY(bool isArchive READ isArchive NOTIFY viewChanged)
    Q_PROPERTY(bool isTrash READ isTrash NOTIFY viewChanged)
    Q_PROPERTY(QString emptySymbol READ emptySymbol NOTIFY viewChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY viewChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY viewChanged)
    /// The row of the selected task, -1 when it is not shown.
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectedRowChanged)
    /// While the list has the keys, a selected task that leaves it hands the selection to the row
    /// that takes its place.
    Q_PROPERTY(bool hasKeys READ hasKeys WRITE setHasKeys NOTIFY hasKeysChanged)
    // What a screen reader is told as a task leaves by Delete or its row's menu, or as the selected
    // task is completed while the list has the keys.
    Q_PROPERTY(QString spokenChange READ spokenChange NOTIFY spokenChangeChanged)

public:
    TaskListController(ModelContext &context, TaskIndex &index, AppState &appState, SettingsStore &settings,
                       ThemeManager &theme, QObject *parent = nullptr);
    ~TaskListController() override;

    [[nodiscard]] TaskListModel *model() { return &m_model; }
    [[nodiscard]] TaskBoardController *board() const { return m_board.get(); }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] int taskCount() const { return int(m_taskCount); }
    [[nodiscard]] QString countLine() const;
    [[nodiscard]] TaskGroupMode groupMode() const;
    void setGroupMode(TaskGroupMode mode);
    [[nodiscard]] TaskSortMode sortMode() const;
    void setSortMode(TaskSortMode mode);
    [[nodiscard]] int groupModeIndex() const;
    void setGroupModeIndex(int index);
    [[nodiscard]] int sortModeIndex() const;
    void setSortModeIndex(int index);
    [[nodiscard]] static QStringList groupModeNames();
    [[nodiscard]] static QStringList sortModeNames();
    [[nodiscard]] bool isCustomised() const;
    [[nodiscard]] bool usesBoard() const;
    void setUsesBoard(bool board);
    [[nodiscard]] QString layoutToggleText() const;
    [[nodiscard]] QString layoutName() const;
    [[nodiscard]] bool isArchive() const;
    [[nodiscard]] bool isTrash() const;
    [[nodiscard]] QString emptySymbol() const;
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyMessage() const;
    [[nodiscard]] int selectedRow() const { return m_selectedRow; }
    [[nodiscard]] bool hasKeys() const { return m_hasKeys; }
    void setHasKeys(bool hasKeys);
    [[nodiscard]] QString spokenChange() const { return m_spokenChange; }

    // Drops the first task a drag carries (TaskDragPayload) above or below the row, or at the top
    // of a header's section: it joins that section's group and, in the custom order, takes its
    // place there.
    Q_INVOKABLE void dropTask(const QString &payload, int row, bool below);
    Q_INVOKABLE void toggleSection(const QString &sectionID);
    Q_INVOKABLE void toggleExpanded(TaskItem *task);
    // The list's Right and Left keys: the selected task's subtasks show or hide.
    Q_INVOKABLE void setSelectedExpanded(bool expanded);
    // What a section header's and a row's disclosure do in their state.
    [[nodiscard]] Q_INVOKABLE static QString sectionToggleText(bool collapsed);
    [[nodiscard]] Q_INVOKABLE static QString subtasksToggleText(bool expanded);
    Q_INVOKABLE void select(TaskItem *task);
    Q_INVOKABLE void clearSelection();
    // Moves the selection by that many task rows, skipping headers; from nothing, to the first.
    Q_INVOKABLE void moveSelection(int delta);
    // Trashes the selected task, or deletes it for good in the Trash.
    Q_INVOKABLE void deleteSelected();
    // Trashes the task from its row's menu; where it was the selected one, the row that takes its
    // place is selected, as after Delete.
    Q_INVOKABLE void deleteTask(TaskItem *task);
    // Completes or reopens the selected task. An open task still blocked by others stays open and
    // is returned, for the pane to ask whether to complete it anyway.
    Q_INVOKABLE TaskItem *toggleCompleteSelected();
    Q_INVOKABLE void startFocusOnSelected();
    Q_INVOKABLE void emptyTrash();

Q_SIGNALS:
    void viewChanged();
    // Also sent with viewChanged: the count line reads the view.
    void taskCountChanged();
    void selectedRowChanged();
    void hasKeysChanged();
    void spokenChangeChanged();

private:
    void onChangesPublished(const ModelChanges &changes);
    void onSelectionChanged();
    // Recomputes what the rows and cards show of the tasks the changes reach.
    void refreshFaces(const ModelChanges &changes);
    // Whether the changes only alter what rows say, not which rows there are or their order.
    [[nodiscard]] bool changesOnlyRowText(const ModelChanges &changes) const;
    // Works the whole view out again: a new selection, grouping or order, or an edit of lists,
    // tags or filters.
    void rebuild();
    // Files the tasks that changed again, leaving the rest where they are; false when the changes
    // call for a rebuild instead.
    [[nodiscard]] bool followTaskEdits(const ModelChanges &changes);
    void showGroups();
    // Shows the sections whole; whether their rows are only headers and tasks with nothing unfolded.
    bool showSections(const QList<TaskListSection> &sections);
    // The grouping the view is shown in: a board always has columns.
    [[nodiscard]] TaskGroupMode shownGroupMode() const;
    void appendRows(QList<ListRow> &rows, const QList<TaskItem *> &tasks, const QString &sectionID, int depth) const;
    [[nodiscard]] TaskItem *selectedTask() const;
    // The task's row, -1 when it has none.
    [[nodiscard]] int rowOf(const TaskItem *task) const;
    void updateSelectedRow();
    // Selects the task row at that row, or the last one before it when the list ends sooner.
    void selectRowNear(int row);
    // Trashes the task, or deletes it for good in the Trash, and says so; keepPlace selects the
    // row that takes the place of a selected task.
    void remove(TaskItem &task, bool keepPlace);
    void setSpokenChange(const QString &text);
    // Says the selected task's completion that the changes hold.
    void sayCompletion(const ModelChanges &changes);
    [[nodiscard]] QString viewKey() const;

    ModelContext &m_context;
    TaskIndex &m_index;
    AppState &m_appState;
    SettingsStore &m_settings;
    ThemeManager &m_theme;
    TaskRowPresenter m_presenter;
    TaskListModel m_model;
    std::unique_ptr<TaskBoardController> m_board;
    std::optional<TaskQueries::ViewMatcher> m_matcher;
    // The shown tasks of every view but Completed and Trash, which are worked out whole; kept
    // from view to view so that its memory serves the next.
    TaskGrouping m_grouping { TaskGroupMode::None, TaskSortMode::Custom };
    bool m_followsGrouping = false;
    qsizetype m_taskCount = 0;
    int m_selectedRow = -1;
    bool m_hasKeys = false;
    // The row whose task left while the list had the keys, for the row that takes its place.
    int m_vacatedRow = -1;
    QString m_spokenChange;
    QString m_title;
    QSet<QString> m_collapsed;
    QSet<QUuid> m_expanded;
    // While the rows are the grouping's sections alone: where they lie, so edits move single rows.
    TaskSectionRows m_sectionRows { m_model, m_theme, m_collapsed };
};
