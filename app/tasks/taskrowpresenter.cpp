/*
 * Turns one task into the finished texts, colours and flags that a row or card shows. face() sets
 * the title, the selection and the blocked state, then passes the half-filled face to
 * fillMetadata() and fillMarks(), which add to it. The order counts: the metadata reads isBlocked,
 * the spoken description reads listName, and the footer flag reads the tags. Nothing is kept
 * between calls, so selection, sidebar and blockers are read afresh for each face.
 */
#include "app/tasks/taskrowpresenter.h"

#include "app/tasks/taskcheckboxtexts.h"
#include "app/tasks/taskspokentext.h"
#include "core/models/recurrencerule.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/shell/appstate.h"
#include "core/services/tasks/tagorder.h"
#include "core/services/tasks/taskactions.h"
#include "core/services/tasks/taskdependencyhelper.h"
#include "core/support/colorhex.h"
#include "core/support/datehelpers.h"
#include "platform/store/modelcontext.h"
#include "platform/textbounds.h"

#include <QCoreApplication>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// One chip per tag, by name with case ignored; tags of equal names keep the task's order.
QVariantList tagChipsOf(const TaskItem &task)
{
    const QList<Tag *> tags = TagOrder::byName(task.tags());
    if (tags.isEmpty())
        return {};
    QVariantList chips;
    chips.reserve(tags.size());
    for (const Tag *tag : std::as_const(tags))
        chips.append(QVariant::fromValue(TaskTagChip { u"#"_s + tag->name(), ColorHex::color(tag->colorHex()) }));
    return chips;
}

// False for a single list and for the Inbox, where rows then carry no list name and the spoken
// description leaves the list out too.
bool showsListOf(const SidebarItem &selection)
{
    return selection.kind() != SidebarItem::Kind::List && selection.kind() != SidebarItem::Kind::Inbox;
}
} // namespace

TaskRowPresenter::TaskRowPresenter(const ModelContext &context, const AppState &appState)
    : m_context(context)
    , m_appState(appState)
{
}

TaskRowFace TaskRowPresenter::face(const TaskItem &task) const
{
    TaskRowFace face;
    face.title = task.title().isEmpty() ? QCoreApplication::translate("TaskRowPresenter", "Untitled")
                                        : TextBounds::shown(task.title());
    // With nothing selected the optional is empty and equals no id, so no row is marked.
    face.isSelected = m_appState.selectedTaskID() == task.id();
    face.hasSubtasks = !task.subtasks().isEmpty();
    face.isBlocked = TaskDependencyHelper::isBlocked(task, m_context);
    face.checkboxHelp = TaskCheckboxTexts::help(task.isCompleted(), task.wontDo(), face.isBlocked);
    face.cardCheckboxHelp = task.isCompleted() ? QCoreApplication::translate("TaskRowPresenter", "Mark incomplete")
                                               : QCoreApplication::translate("TaskRowPresenter", "Complete");
    face.checkboxName = TaskCheckboxTexts::accessibleName(task, face.isBlocked);
    fillMetadata(face, task);
    // In the Trash the marks keep their defaults: no assignee, shared help or list name, even for
    // a task that has them.
    if (m_appState.sidebarSelection().kind() != SidebarItem::Kind::Trash)
        fillMarks(face, task);
    // Must follow fillMarks(), since the list is spoken just when the row shows its name. Blockers
    // are counted for a blocked task alone; 0 leaves that part out.
    face.spokenDescription = TaskSpokenText::description(
        task, !face.listName.isEmpty(),
        face.isBlocked ? TaskDependencyHelper::incompleteDependencies(task, m_context).size() : 0);
    face.showsFlag = task.priority() > 0;
    // The footer ignores subtasks, notes and repeats: a card with nothing but "2/5" progress has a
    // metadata line and no footer.
    face.hasFooter = task.dueDate() || face.showsFlag || !face.tags.isEmpty();
    return face;
}

void TaskRowPresenter::fillMetadata(TaskRowFace &face, const TaskItem &task) const
{
    const bool notYetStarted = TaskActions::notYetStarted(task);
    // A start date that has been reached leaves both texts empty. The false stands where the due
    // date passes hasDueTime(), so a start is labelled as a day alone.
    if (const auto start = task.startDate(); start && notYetStarted) {
        const QString day = DateHelpers::taskDueLabel(*start, false);
        face.startLabel = QCoreApplication::translate("TaskRowPresenter", "Starts %1").arg(day);
        face.startHelp = QCoreApplication::translate("TaskRowPresenter", "Scheduled to start %1").arg(day);
    }
    if (const auto due = task.dueDate()) {
        face.dueLabel = DateHelpers::taskDueLabel(*due, task.hasDueTime());
        // Overdue wins over today: when isOverdue() and isDueToday() both hold, dueOverdue alone
        // is set. A completed task gets neither flag but keeps its due label.
        face.dueOverdue = !task.isCompleted() && task.isOverdue();
        face.dueToday = !task.isCompleted() && !face.dueOverdue && task.isDueToday();
    }
    const std::optional<RecurrenceRule> rule = task.recurrenceRule();
    if (rule)
        face.repeatHelp = rule->summary();
    if (face.isBlocked) {
        // The number also picks the plural form of the translation, which is why it goes in as %n
        // and not through arg().
        const qsizetype open = TaskDependencyHelper::incompleteDependencies(task, m_context).size();
        face.blockedHelp = QCoreApplication::translate("TaskRowPresenter", "Blocked by %n task(s)", nullptr, int(open));
    }
    const std::optional<TaskItem::Progress> progress = task.subtaskProgress();
    // With 2 of 5 subtasks done the texts are "2/5" and "2 of 5 subtasks done"; without a progress
    // value both stay empty.
    if (progress) {
        face.progressText = u"%1/%2"_s.arg(progress->done).arg(progress->total);
        face.progressHelp = QCoreApplication::translate("TaskRowPresenter", "%1 of %2 subtasks done")
                                .arg(progress->done)
                                .arg(progress->total);
    }
    face.hasNotes = !task.notes().isEmpty();
    face.tags = tagChipsOf(task);
    // A dependency list whose tasks are all done still opens the line, empty.
    face.hasMetadata = task.dueDate() || rule || progress || face.hasNotes || !face.tags.isEmpty() || notYetStarted
        || !task.dependencyIDs().isEmpty();
}

void TaskRowPresenter::fillMarks(TaskRowFace &face, const TaskItem &task) const
{
    // An id that matches no account still counts as an assignee: the row shows "?", an invalid
    // colour and "Taken by someone unknown".
    if (const auto assigneeID = task.assigneeID()) {
        const UserAccount *account = m_context.find<UserAccount>(*assigneeID);
        face.hasAssignee = true;
        face.assigneeInitials = account ? account->initials() : u"?"_s;
        face.assigneeColor = account ? ColorHex::color(account->colorHex()) : QColor();
        face.assigneeHelp = account
            ? QCoreApplication::translate("TaskRowPresenter", "Taken by %1").arg(account->displayName())
            : QCoreApplication::translate("TaskRowPresenter", "Taken by someone unknown");
    }
    const TaskList *list = task.list();
    // The task's own sharing goes before its list's, so a shared task in a shared list reads
    // "Shared".
    if (task.isShared())
        face.sharedHelp = QCoreApplication::translate("TaskRowPresenter", "Shared");
    else if (list && list->isShared())
        face.sharedHelp = QCoreApplication::translate("TaskRowPresenter", "In a shared list");
    if (list && showsListOf(m_appState.sidebarSelection())) {
        face.listName = list->name();
        face.listIcon = list->icon();
    }
}
