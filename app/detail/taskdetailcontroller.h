/*
 * Gives QML one object through which it reaches the shown task and the controllers of the panel's
 * sections. The section pointers are constant for the life of this object, while the task behind
 * them changes, so bindings follow the signals of the sections and not a change of pointer. The
 * controller owns its sections and its timer, but only refers to the store and the application
 * state. The private methods split the work in two: finding and handing out the task, and asking
 * for a fresh reading when something around it moved.
 */
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

// Forward declarations are enough for the references, the pointers and the inline getters below,
// and they keep the section headers out of every file that includes this one.
class AppState;
class AttachmentTokens;
class AttachmentsController;
class CommentsController;
class DatePopoverController;
class DateSummaryController;
class DependenciesController;
class FocusEstimateController;
class ModelChanges;
class ModelContext;
class SettingsStore;
class SubtasksController;
class TagsController;
class TaskActionsController;
class TaskCompletionController;
class TaskHistoryController;
class TaskIndex;
class TaskItem;
class TaskListRowController;
class TaskSection;
class TaskSharingController;
class TaskTextController;
class ThemeManager;
class Timer;
class TimerSource;
// The code moc generates for a pointer property needs the full type. These lines add the includes
// to that generated code only.
Q_MOC_INCLUDE("app/detail/attachmentscontroller.h")
Q_MOC_INCLUDE("app/detail/commentscontroller.h")
Q_MOC_INCLUDE("app/detail/datepopovercontroller.h")
Q_MOC_INCLUDE("app/detail/datesummarycontroller.h")
Q_MOC_INCLUDE("app/detail/dependenciescontroller.h")
Q_MOC_INCLUDE("app/detail/focusestimatecontroller.h")
Q_MOC_INCLUDE("app/detail/subtaskscontroller.h")
Q_MOC_INCLUDE("app/detail/tagscontroller.h")
Q_MOC_INCLUDE("app/detail/taskactionscontroller.h")
Q_MOC_INCLUDE("app/detail/taskcompletioncontroller.h")
Q_MOC_INCLUDE("app/detail/taskhistorycontroller.h")
Q_MOC_INCLUDE("app/detail/tasklistrowcontroller.h")
Q_MOC_INCLUDE("app/detail/tasksharingcontroller.h")
Q_MOC_INCLUDE("app/detail/tasktextcontroller.h")
Q_MOC_INCLUDE("core/models/taskitem.h")

// The task detail panel: finds the selected task among all tasks (the trash included) and hands
// it to each section's controller, which holds that part's rules. It tells the sections when
// what they show from around the task may read differently, and closes the panel.
class TaskDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the application")
    Q_PROPERTY(TaskItem *task READ task NOTIFY taskChanged)
    Q_PROPERTY(TaskCompletionController *completion READ completion CONSTANT)
    Q_PROPERTY(DateSummaryController *dateSummary READ dateSummary CONSTANT)
    Q_PROPERTY(DatePopoverController *dates READ dates CONSTANT)
    Q_PROPERTY(TaskSharingController *sharing READ sharing CONSTANT)
    Q_PROPERTY(TaskActionsController *actions READ actions CONSTANT)
    Q_PROPERTY(TaskTextController *text READ text CONSTANT)
    Q_PROPERTY(SubtasksController *subtasks READ subtasks CONSTANT)
    Q_PROPERTY(TagsController *tags READ tags CONSTANT)
    Q_PROPERTY(TaskListRowController *listRow READ listRow CONSTANT)
    Q_PROPERTY(FocusEstimateController *estimate READ estimate CONSTANT)
    Q_PROPERTY(DependenciesController *dependencies READ dependencies CONSTANT)
    Q_PROPERTY(AttachmentsController *attachments READ attachments CONSTANT)
    Q_PROPERTY(TaskHistoryController *history READ history CONSTANT)
    Q_PROPERTY(CommentsController *comments READ comments CONSTANT)

public:
    // The context and the application state are kept by reference and must outlive this object.
    // The other arguments go to the sections, the signal connections or the timer.
    TaskDetailController(ModelContext &context, TaskIndex &index, AppState &appState, const SettingsStore &settings,
                         const ThemeManager &theme, const AttachmentTokens &tokens, TimerSource &timers,
                         QObject *parent = nullptr);
    // Defined in the source file, where the section types are complete; a unique_ptr cannot delete
    // a type that is only declared.
    ~TaskDetailController() override;

    // Null when nothing is selected, when the id matches no task, or when the found task is marked
    // deleted.
    [[nodiscard]] TaskItem *task() const;
    // This getter and those after it lend a pointer that stays owned here. None of them is null,
    // with or without a task, so QML can bind to a section before anything is selected.
    [[nodiscard]] TaskCompletionController *completion() const { return m_completion.get(); }
    [[nodiscard]] DateSummaryController *dateSummary() const { return m_dateSummary.get(); }
    [[nodiscard]] DatePopoverController *dates() const { return m_dates.get(); }
    [[nodiscard]] TaskSharingController *sharing() const { return m_sharing.get(); }
    [[nodiscard]] TaskActionsController *actions() const { return m_actions.get(); }
    [[nodiscard]] TaskTextController *text() const { return m_text.get(); }
    [[nodiscard]] SubtasksController *subtasks() const { return m_subtasks.get(); }
    [[nodiscard]] TagsController *tags() const { return m_tags.get(); }
    [[nodiscard]] TaskListRowController *listRow() const { return m_listRow.get(); }
    [[nodiscard]] FocusEstimateController *estimate() const { return m_estimate.get(); }
    [[nodiscard]] DependenciesController *dependencies() const { return m_dependencies.get(); }
    [[nodiscard]] AttachmentsController *attachments() const { return m_attachments.get(); }
    [[nodiscard]] TaskHistoryController *history() const { return m_history.get(); }
    [[nodiscard]] CommentsController *comments() const { return m_comments.get(); }

    Q_INVOKABLE void close();

Q_SIGNALS:
    // Emitted after every section has received the new task, so a handler can read any section and
    // find the same task.
    void taskChanged();

private:
    // The one list that both handing out the task and refreshing go through; the getters above
    // play no part in either.
    [[nodiscard]] QList<TaskSection *> sections() const;
    // Does nothing when the selection still leads to the same task, which makes it cheap to call
    // after any change.
    void showSelected();
    // Filters what the store publishes, so that edits to unrelated tasks do not make the panel
    // read everything again.
    void onChangesPublished(const ModelChanges &changes);
    void refreshDetail();

    ModelContext &m_context;
    AppState &m_appState;
    // A QPointer turns null by itself when the task object is destroyed, so this never dangles
    // between two published changes.
    QPointer<TaskItem> m_task;
    // Members are built in this order, after the references above.
    std::unique_ptr<TaskCompletionController> m_completion;
    std::unique_ptr<DateSummaryController> m_dateSummary;
    std::unique_ptr<DatePopoverController> m_dates;
    std::unique_ptr<TaskSharingController> m_sharing;
    std::unique_ptr<TaskActionsController> m_actions;
    std::unique_ptr<TaskTextController> m_text;
    std::unique_ptr<SubtasksController> m_subtasks;
    std::unique_ptr<TagsController> m_tags;
    std::unique_ptr<TaskListRowController> m_listRow;
    std::unique_ptr<FocusEstimateController> m_estimate;
    std::unique_ptr<DependenciesController> m_dependencies;
    std::unique_ptr<AttachmentsController> m_attachments;
    std::unique_ptr<TaskHistoryController> m_history;
    std::unique_ptr<CommentsController> m_comments;
    // Declared last and so destroyed first: the timer is gone before the sections that its timeout
    // handler uses.
    std::unique_ptr<Timer> m_clockTimer;
};
