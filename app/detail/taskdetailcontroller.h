#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AppState;
class AttachmentTokens;
class AttachmentsController;
class CommentsController;
class DatePopoverController;
class DependenciesController;
class ModelChanges;
class ModelContext;
class TaskIndex;
class SettingsStore;
class SubtasksController;
class TagsController;
class TaskHistoryController;
class TaskItem;
class TaskList;
class ThemeManager;
class Timer;
class TimerSource;
class UserAccount;
Q_MOC_INCLUDE("app/detail/attachmentscontroller.h")
Q_MOC_INCLUDE("app/detail/commentscontroller.h")
Q_MOC_INCLUDE("app/detail/datepopovercontroller.h")
Q_MOC_INCLUDE("app/detail/dependenciescontroller.h")
Q_MOC_INCLUDE("app/detail/subtaskscontroller.h")
Q_MOC_INCLUDE("app/detail/tagscontroller.h")
Q_MOC_INCLUDE("app/detail/taskhistorycontroller.h")
Q_MOC_INCLUDE("core/models/taskitem.h")
Q_MOC_INCLUDE("core/models/tasklist.h")
Q_MOC_INCLUDE("core/models/useraccount.h")

// The task detail panel: finds the selected task among all tasks (the trash included), hands it
// to each section's controller, and holds the rules of the head row, the title and notes, the
// whole-task actions, the list and focus-estimate rows and the footer. Every section starts
// afresh when another task is shown.
class TaskDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the application")
    Q_PROPERTY(TaskItem *task READ task NOTIFY taskChanged)
    /// Changes whenever another task is shown, so the view can start its state afresh.
    Q_PROPERTY(QString taskKey READ taskKey NOTIFY taskChanged)
    Q_PROPERTY(DatePopoverController *dates READ dates CONSTANT)
    Q_PROPERTY(SubtasksController *subtasks READ subtasks CONSTANT)
    Q_PROPERTY(TagsController *tags READ tags CONSTANT)
    Q_PROPERTY(DependenciesController *dependencies READ dependencies CONSTANT)
    Q_PROPERTY(CommentsController *comments READ comments CONSTANT)
    Q_PROPERTY(AttachmentsController *attachments READ attachments CONSTANT)
    Q_PROPERTY(TaskHistoryController *history READ history CONSTANT)

    Q_PROPERTY(bool isBlocked READ isBlocked NOTIFY detailChanged)
    Q_PROPERTY(bool listIsShared READ listIsShared NOTIFY detailChanged)
    Q_PROPERTY(bool confirmBlockedComplete READ confirmBlockedComplete NOTIFY confirmBlockedCompleteChanged)
    /// Refused completions since this task was shown; each one shakes the checkbox.
    Q_PROPERTY(int shakes READ shakes NOTIFY shakesChanged)
    Q_PROPERTY(QString dateSummaryText READ dateSummaryText NOTIFY detailChanged)
    Q_PROPERTY(QColor dateSummaryColor READ dateSummaryColor NOTIFY detailChanged)
    /// Overdue dates and "Clear date": red, or the colour-blind palette's orange.
    Q_PROPERTY(QColor dangerColor READ dangerColor NOTIFY detailChanged)
    Q_PROPERTY(QString startTooltip READ startTooltip NOTIFY detailChanged)
    Q_PROPERTY(QString durationTooltip READ durationTooltip NOTIFY detailChanged)
    Q_PROPERTY(QString assigneeTooltip READ assigneeTooltip NOTIFY detailChanged)
    Q_PROPERTY(QString assigneeInitials READ assigneeInitials NOTIFY detailChanged)
    /// Invalid when no account has the assignee's id: the view draws the placeholder.
    Q_PROPERTY(QColor assigneeColor READ assigneeColor NOTIFY detailChanged)
    Q_PROPERTY(bool showsSharingMark READ showsSharingMark NOTIFY detailChanged)
    Q_PROPERTY(QString sharingTooltip READ sharingTooltip NOTIFY detailChanged)
    Q_PROPERTY(QString priorityName READ priorityName NOTIFY detailChanged)
    /// MenuChoice entries of the priority menu; the value is the level.
    Q_PROPERTY(QVariantList priorityChoices READ priorityChoices NOTIFY detailChanged)
    /// MenuChoice entries of "Taken By"; the value is the account, null for None.
    Q_PROPERTY(QVariantList assigneeChoices READ assigneeChoices NOTIFY detailChanged)
    /// MenuChoice entries of the list menus; the value is the list.
    Q_PROPERTY(QVariantList listChoices READ listChoices NOTIFY detailChanged)
    Q_PROPERTY(QString sharedListLine READ sharedListLine NOTIFY detailChanged)
    Q_PROPERTY(bool offersBusySwitch READ offersBusySwitch NOTIFY detailChanged)
    Q_PROPERTY(QString listName READ listName NOTIFY detailChanged)
    Q_PROPERTY(QString listSymbol READ listSymbol NOTIFY detailChanged)
    Q_PROPERTY(QColor listColor READ listColor NOTIFY detailChanged)
    /// Leaves drawn for the focus estimate: at most 8.
    Q_PROPERTY(int estimateLeaves READ estimateLeaves NOTIFY detailChanged)
    Q_PROPERTY(QString estimateAccessibleName READ estimateAccessibleName NOTIFY detailChanged)
    /// MenuChoice entries of the estimate menu, "None" first; the value is the count.
    Q_PROPERTY(QVariantList estimateChoices READ estimateChoices NOTIFY detailChanged)
    Q_PROPERTY(QStringList footerLines READ footerLines NOTIFY detailChanged)

public:
    TaskDetailController(ModelContext &context, TaskIndex &index, AppState &appState, const SettingsStore &settings,
                         const ThemeManager &theme, const AttachmentTokens &tokens, TimerSource &timers,
                         QObject *parent = nullptr);
    ~TaskDetailController() override;

    [[nodiscard]] TaskItem *task() const;
    [[nodiscard]] QString taskKey() const;
    [[nodiscard]] DatePopoverController *dates() const { return m_dates.get(); }
    [[nodiscard]] SubtasksController *subtasks() const { return m_subtasks.get(); }
    [[nodiscard]] TagsController *tags() const { return m_tags.get(); }
    [[nodiscard]] DependenciesController *dependencies() const { return m_dependencies.get(); }
    [[nodiscard]] CommentsController *comments() const { return m_comments.get(); }
    [[nodiscard]] AttachmentsController *attachments() const { return m_attachments.get(); }
    [[nodiscard]] TaskHistoryController *history() const { return m_history.get(); }

    [[nodiscard]] bool isBlocked() const;
    [[nodiscard]] bool listIsShared() const;
    [[nodiscard]] bool confirmBlockedComplete() const { return m_confirmBlockedComplete; }
    [[nodiscard]] int shakes() const { return m_shakes; }
    [[nodiscard]] QString dateSummaryText() const;
    [[nodiscard]] QColor dateSummaryColor() const;
    [[nodiscard]] QColor dangerColor() const;
    [[nodiscard]] QString startTooltip() const;
    [[nodiscard]] QString durationTooltip() const;
    [[nodiscard]] QString assigneeTooltip() const;
    [[nodiscard]] QString assigneeInitials() const;
    [[nodiscard]] QColor assigneeColor() const;
    [[nodiscard]] bool showsSharingMark() const;
    [[nodiscard]] QString sharingTooltip() const;
    [[nodiscard]] QString priorityName() const;
    [[nodiscard]] QVariantList priorityChoices() const;
    [[nodiscard]] QVariantList assigneeChoices() const;
    [[nodiscard]] QVariantList listChoices() const;
    [[nodiscard]] QString sharedListLine() const;
    [[nodiscard]] bool offersBusySwitch() const;
    [[nodiscard]] QString listName() const;
    [[nodiscard]] QString listSymbol() const;
    [[nodiscard]] QColor listColor() const;
    [[nodiscard]] int estimateLeaves() const;
    [[nodiscard]] QString estimateAccessibleName() const;
    [[nodiscard]] QVariantList estimateChoices() const;
    [[nodiscard]] QStringList footerLines() const;

    // The head row's checkbox: a blocked open task is refused and asks for confirmation.
    Q_INVOKABLE void toggleCompletedFromHeader();
    // The checkbox's tooltip and accessible name for the header's task or a subtask.
    [[nodiscard]] Q_INVOKABLE static QString checkboxHelp(bool completed, bool wontDo, bool blocked);
    [[nodiscard]] Q_INVOKABLE static QString checkboxAccessibleName(bool completed, bool blocked);
    Q_INVOKABLE void completeAnyway();
    Q_INVOKABLE void dismissConfirmation();
    Q_INVOKABLE void togglePin();
    Q_INVOKABLE void setPriority(int level);
    Q_INVOKABLE void close();
    // The user typed in the title or notes field; only these edits stamp modifiedAt. What goes
    // past the bound of a name or a note is cut, as it is from every other source.
    Q_INVOKABLE void editTitle(const QString &title);
    Q_INVOKABLE void editNotes(const QString &notes);
    // The title as its field shows it: up to the bound of a name, so one stored before bounds
    // existed is never laid out whole.
    [[nodiscard]] Q_INVOKABLE static QString shownTitle(const QString &title);

    Q_INVOKABLE void startFocus();
    Q_INVOKABLE void markWontDo();
    Q_INVOKABLE void setShared(bool shared);
    Q_INVOKABLE void setShowsAsBusy(bool busy);
    Q_INVOKABLE void assign(UserAccount *account);
    Q_INVOKABLE void moveTo(TaskList *list);
    Q_INVOKABLE void setEstimatedPomos(int count);
    // The copy of the task, its direct subtasks that are not in the trash with it; selects it.
    Q_INVOKABLE void duplicate();
    Q_INVOKABLE void copyTitle();
    Q_INVOKABLE void deleteTask();

Q_SIGNALS:
    void taskChanged();
    // A field of the task, its list, an account or a task that blocks it changed.
    void detailChanged();
    void confirmBlockedCompleteChanged();
    void shakesChanged();

private:
    void showSelected();
    void onChangesPublished(const ModelChanges &changes);
    void setConfirmBlockedComplete(bool confirm);
    [[nodiscard]] QList<UserAccount *> accounts() const;
    [[nodiscard]] UserAccount *assignee() const;

    ModelContext &m_context;
    TaskIndex &m_index;
    AppState &m_appState;
    const SettingsStore &m_settings;
    const ThemeManager &m_theme;
    QPointer<TaskItem> m_task;
    std::unique_ptr<DatePopoverController> m_dates;
    std::unique_ptr<SubtasksController> m_subtasks;
    std::unique_ptr<TagsController> m_tags;
    std::unique_ptr<DependenciesController> m_dependencies;
    std::unique_ptr<CommentsController> m_comments;
    std::unique_ptr<AttachmentsController> m_attachments;
    std::unique_ptr<TaskHistoryController> m_history;
    bool m_confirmBlockedComplete = false;
    int m_shakes = 0;
    std::unique_ptr<Timer> m_clockTimer;
};
