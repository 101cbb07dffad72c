/*
 * Decides which tasks a sidebar selection shows and what the view is called. A ViewMatcher looks
 * up the saved filter once when it is built, then tests each task against the selection and after
 * that against the scope. For a filter view it passes the task on to a FilterMatcher, which
 * requires every criterion that is set to hold. tasks() and applyScope() run these tests over a
 * whole list, and title() names the view from the same selection.
 */
#include "core/services/tasks/taskqueries.h"

#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/tasks/recordprefetch.h"
#include "core/services/tasks/taskdaywindow.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {
// Selections test a task's own flags first and its relations last: following a relation costs
// far more than reading a flag, and most tasks fail on a flag.
bool isOpen(const TaskItem &task)
{
    return !task.isCompleted() && !task.isInTrash();
}

bool isTopLevel(const TaskItem &task)
{
    return !task.parentTask();
}

// A task in a shared list counts as shared even when its own flag is off. The flag is read first
// because it spares following the list.
bool isShared(const TaskItem &task)
{
    if (task.isShared())
        return true;
    const TaskList *list = task.list();
    return list && list->isShared();
}

bool hasTag(const TaskItem &task, const QUuid &tagID)
{
    const QList<Tag *> tags = task.tags();
    return std::any_of(tags.cbegin(), tags.cend(), [&tagID](const Tag *tag) { return tag->id() == tagID; });
}

template<typename Predicate> QList<TaskItem *> selectWhere(const QList<TaskItem *> &tasks, Predicate predicate)
{
    QList<TaskItem *> result;
    forEachPrefetched(tasks, [&](TaskItem *task) {
        if (predicate(*task))
            result.append(task);
    });
    return result;
}

// Returns null when no record has the id, so each caller needs an answer for a record that is
// gone.
template<typename Record> const Record *firstWithID(const QList<Record *> &records, const QUuid &id)
{
    const auto found = std::find_if(records.cbegin(), records.cend(), [&id](const Record *r) { return r->id() == id; });
    return found == records.cend() ? nullptr : *found;
}
} // namespace

TaskQueries::FilterMatcher::FilterMatcher(const FilterCriteria &criteria, const std::optional<QUuid> &localAccountID,
                                          const TaskDayWindow &window)
    : m_criteria(criteria)
    , m_text(criteria.text)
    , m_localAccountID(localAccountID)
    , m_window(window)
{
}

// An empty text or list of ids sets no limit. Within one list a single hit is enough: with tags A
// and B chosen, a task tagged only B passes and a task without tags fails. The trash is not looked
// at here, so isSelected() tests it beforehand.
bool TaskQueries::FilterMatcher::matches(const TaskItem &task) const
{
    if (!m_criteria.includeCompleted && task.isCompleted())
        return false;
    if (!m_text.isEmpty() && !m_text.isIn(task.title()) && !m_text.isIn(task.notes()))
        return false;
    if (!m_criteria.listIDs.isEmpty()) {
        // A task in no list fails as soon as any list is chosen.
        const TaskList *list = task.list();
        if (!list || !m_criteria.listIDs.contains(list->id()))
            return false;
    }
    if (!m_criteria.tagIDs.isEmpty()) {
        const QList<Tag *> tags = task.tags();
        if (std::none_of(tags.cbegin(), tags.cend(),
                         [this](const Tag *t) { return m_criteria.tagIDs.contains(t->id()); }))
            return false;
    }
    if (!m_criteria.priorities.isEmpty() && !m_criteria.priorities.contains(qint64(task.priority())))
        return false;
    return matchesDateScope(task) && matchesSharing(task);
}

// A task without a due date passes "noDate" and fails "today", "next7", "thisWeek" and "upcoming".
// A scope that is none of the names below sets no limit.
bool TaskQueries::FilterMatcher::matchesDateScope(const TaskItem &task) const
{
    const QString &scope = m_criteria.dateScope;
    if (scope == u"overdue")
        return m_window.isOverdue(task);
    const auto due = TaskDayWindow::due(task);
    if (scope == u"noDate")
        return !due;
    if (scope == u"today")
        return due && m_window.isDueByToday(*due);
    if (scope == u"next7")
        return due && m_window.isDueInNext7Days(*due);
    // The week is half open: a task due exactly at its start is in, one due exactly at the start
    // of the next week is out.
    if (scope == u"thisWeek")
        return due && *due >= m_window.startOfWeek() && *due < m_window.startOfNextWeek();
    // There is no upper end, so a date years ahead matches too.
    if (scope == u"upcoming")
        return due && *due >= m_window.startOfDay(1);
    return true;
}

bool TaskQueries::FilterMatcher::matchesSharing(const TaskItem &task) const
{
    const QString &sharing = m_criteria.sharing;
    if (sharing == u"personal")
        return !isShared(task);
    if (sharing == u"shared")
        return isShared(task);
    // From here on one flag tells the two assignment filters apart, so they share the same steps.
    // A task assigned to nobody matches neither.
    const bool toMe = sharing == u"assignedToMe";
    if (toMe || sharing == u"assignedToPartner") {
        const std::optional<QUuid> assignee = task.assigneeID();
        if (!assignee)
            return false;
        // Without a known local account every assignment counts both ways.
        if (!m_localAccountID)
            return true;
        // Compares two answers: is the assignee the local account, and is that what was asked for.
        // A task assigned to someone else gives false == false for "assignedToPartner", a match,
        // and false == true for "assignedToMe", no match.
        return (*assignee == *m_localAccountID) == toMe;
    }
    return true;
}

TaskQueries::ViewMatcher::ViewMatcher(const SidebarItem &selection, ViewScope scope,
                                      const QList<SavedFilter *> &filters, const std::optional<QUuid> &localAccountID)
    : m_kind(selection.kind())
    , m_recordID(selection.recordID().value_or(QUuid()))
    , m_scope(scope)
{
    // A filter whose id is not among the saved ones leaves m_filter empty. isSelected() then
    // selects no task, rather than all of them.
    if (m_kind == SidebarItem::Kind::Filter) {
        if (const SavedFilter *filter = firstWithID(filters, m_recordID))
            m_filter.emplace(filter->criteria(), localAccountID);
    }
}

bool TaskQueries::ViewMatcher::matches(const TaskItem &task) const
{
    // The scope comes second because it may have to follow the task's list, which is wasted on a
    // task the selection rejects.
    return isSelected(task) && isInScope(task);
}

QList<TaskItem *> TaskQueries::ViewMatcher::select(const QList<TaskItem *> &tasks) const
{
    return selectWhere(tasks, [this](const TaskItem &t) { return matches(t); });
}

bool TaskQueries::ViewMatcher::isInScope(const TaskItem &task) const
{
    return TaskQueries::isInScope(m_scope, task);
}

// Every kind ends with isTopLevel(), so a subtask is never selected by itself. It stands last
// because it follows a relation.
bool TaskQueries::ViewMatcher::isSelected(const TaskItem &t) const
{
    switch (m_kind) {
    case SidebarItem::Kind::List: {
        // The list is fetched only for an open task. A null list, whether from a task not open or
        // one in no list, fails the test below.
        const TaskList *list = isOpen(t) ? t.list() : nullptr;
        return list && list->id() == m_recordID && isTopLevel(t);
    }
    case SidebarItem::Kind::Tag:
        return isOpen(t) && hasTag(t, m_recordID) && isTopLevel(t);
    case SidebarItem::Kind::Filter:
        // isOpen() would be wrong here, since the criteria may include completed tasks. Only the
        // trash is ruled out before the filter decides.
        return m_filter && !t.isInTrash() && m_filter->matches(t) && isTopLevel(t);
    case SidebarItem::Kind::Today: {
        const auto due = TaskDayWindow::due(t);
        return due && m_window.isDueByToday(*due) && isOpen(t) && isTopLevel(t);
    }
    case SidebarItem::Kind::Next7Days: {
        const auto due = TaskDayWindow::due(t);
        return due && m_window.isDueInNext7Days(*due) && isOpen(t) && isTopLevel(t);
    }
    case SidebarItem::Kind::Inbox: {
        if (!isOpen(t))
            return false;
        const TaskList *list = t.list();
        // A task without a list belongs to the inbox as well, so it does not drop out of sight.
        return (!list || list->isInbox()) && isTopLevel(t);
    }
    case SidebarItem::Kind::All:
        return isOpen(t) && isTopLevel(t);
    case SidebarItem::Kind::Completed:
        // A completed task in the trash shows up under Trash and not here.
        return t.isCompleted() && !t.isInTrash() && isTopLevel(t);
    case SidebarItem::Kind::Trash:
        return t.isInTrash() && isTopLevel(t);
    }
    return false;
}

QList<TaskItem *> TaskQueries::tasks(const SidebarItem &selection, const QList<TaskItem *> &allTasks,
                                     const QList<SavedFilter *> &filters, const std::optional<QUuid> &localAccountID)
{
    // Combined lets every task through, so the result is not narrowed by sharing. applyScope() can
    // do that afterwards.
    return ViewMatcher(selection, ViewScope::Combined, filters, localAccountID).select(allTasks);
}

QList<TaskItem *> TaskQueries::applyScope(ViewScope scope, const QList<TaskItem *> &tasks)
{
    switch (scope) {
    case ViewScope::Personal:
        return selectWhere(tasks, [](const TaskItem &t) { return !isShared(t); });
    case ViewScope::Shared:
        return selectWhere(tasks, [](const TaskItem &t) { return isShared(t); });
    case ViewScope::Combined:
        break;
    }
    // Combined hands back the list as it came, without walking it.
    return tasks;
}

bool TaskQueries::isInScope(ViewScope scope, const TaskItem &task)
{
    switch (scope) {
    case ViewScope::Personal:
        return !isShared(task);
    case ViewScope::Shared:
        return isShared(task);
    case ViewScope::Combined:
        break;
    }
    return true;
}

// A list, tag or filter that cannot be found gets a general name instead of an empty one. Tag
// names are prefixed, so a tag "home" gives "#home".
QString TaskQueries::title(const SidebarItem &selection, const QList<TaskList *> &lists, const QList<Tag *> &tags,
                           const QList<SavedFilter *> &filters)
{
    const QUuid recordID = selection.recordID().value_or(QUuid());
    switch (selection.kind()) {
    case SidebarItem::Kind::List: {
        const TaskList *list = firstWithID(lists, recordID);
        return list ? list->name() : QCoreApplication::translate("TaskQueries", "List");
    }
    case SidebarItem::Kind::Tag: {
        const Tag *tag = firstWithID(tags, recordID);
        return tag ? u"#"_s + tag->name() : u"#tag"_s;
    }
    case SidebarItem::Kind::Filter: {
        const SavedFilter *filter = firstWithID(filters, recordID);
        return filter ? filter->name() : QCoreApplication::translate("TaskQueries", "Filter");
    }
    case SidebarItem::Kind::Today:
        return QCoreApplication::translate("TaskQueries", "Today");
    case SidebarItem::Kind::Next7Days:
        return QCoreApplication::translate("TaskQueries", "Next 7 Days");
    case SidebarItem::Kind::Inbox:
        return QCoreApplication::translate("TaskQueries", "Inbox");
    case SidebarItem::Kind::All:
        return QCoreApplication::translate("TaskQueries", "All");
    case SidebarItem::Kind::Completed:
        return QCoreApplication::translate("TaskQueries", "Completed");
    case SidebarItem::Kind::Trash:
        return QCoreApplication::translate("TaskQueries", "Trash");
    }
    return {};
}
