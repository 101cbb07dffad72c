/*
 * Keeps two row models in step with the shown task: its blockers, and the tasks that could become
 * blockers. Edits of the task, published store changes and a new search text all end in
 * dependenciesChanged or candidatesChanged, whose slots rebuild the rows from scratch. add() and
 * remove() only write the task's id list, its modification time and an activity entry; they leave
 * the redraw to those signals. add() repeats the checks that candidates() filters by, so the two
 * share matches() and mayBlock().
 */
#include "app/detail/dependenciescontroller.h"

#include "app/models/livequerymodel.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/shell/appstate.h"
#include "core/services/tasks/taskdependencyhelper.h"
#include "core/support/blanks.h"
#include "core/support/searchneedle.h"
#include "platform/clock.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

#include <QCollator>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {
// The search as typed, without the spaces and tabs around it.
SearchNeedle needleOf(const QString &search)
{
    return SearchNeedle(Blanks::trimmed(search));
}

bool matches(const TaskItem &candidate, const SearchNeedle &needle)
{
    // An empty needle lets every title through, so the picker starts with the full offer.
    return needle.isEmpty() || needle.isIn(candidate.title());
}
} // namespace

DependenciesController::DependenciesController(ModelContext &context, AppState &appState, QObject *parent)
    : TaskSection(context, parent)
    , m_appState(appState)
    , m_dependencyRows(new LiveQueryModel(this))
    , m_candidateRows(new LiveQueryModel(this))
{
    m_dependencyRows->addRole<TaskItem>("title", [](const TaskItem &task) { return titleOf(&task); });
    m_dependencyRows->addRole<TaskItem>("done", [](const TaskItem &task) { return isDone(&task); });
    m_dependencyRows->addRole<TaskItem>("toolTip", [](const TaskItem &task) { return chipTooltip(&task); });
    m_candidateRows->addRole<TaskItem>("title", [](const TaskItem &task) { return titleOf(&task); });
    m_candidateRows->addRole<TaskItem>("listName", [](const TaskItem &task) {
        const TaskList *list = task.list();
        return list ? list->name() : QString();
    });
    m_candidateRows->addRole<TaskItem>("sameList", [this](const TaskItem &task) { return isInSameList(&task); });
    m_candidateRows->addRole<TaskItem>("priority", [](const TaskItem &task) { return task.priority(); });
    connect(&context, &ModelContext::changesPublished, this, &DependenciesController::onChangesPublished);
    connect(this, &TaskSection::taskEdited, this, &DependenciesController::dependenciesChanged);
    connect(this, &TaskSection::taskEdited, this, &DependenciesController::candidatesChanged);
    // These slots are the last link of the chain, so code that changes what a list shows need only
    // emit the matching signal.
    connect(this, &DependenciesController::dependenciesChanged, this, &DependenciesController::showDependencies);
    connect(this, &DependenciesController::candidatesChanged, this, &DependenciesController::showCandidates);
}

void DependenciesController::showDependencies()
{
    // One chip per blocker, however often its id is listed.
    QList<TaskItem *> blockers = dependencies();
    // The set remembers the tasks already met, so the first mention keeps its place: blockers A,
    // B, A become A, B.
    blockers.removeIf([seen = QSet<const TaskItem *>()](const TaskItem *blocker) mutable {
        if (seen.contains(blocker))
            return true;
        seen.insert(blocker);
        return false;
    });
    m_dependencyRows->setRows(ListRow::ofEach(blockers));
    // A blocker that stays may have been completed or renamed.
    m_dependencyRows->refreshRoles();
}

void DependenciesController::showCandidates()
{
    // The cap cuts after sorting: of 75 candidates the first 60 get rows, while candidates() still
    // returns all 75. A closed picker holds no rows and skips the fetch and the cycle checks.
    m_candidateRows->setRows(m_pickerOpen ? ListRow::ofEach(candidates().mid(0, shownCandidates)) : QList<ListRow>());
    m_candidateRows->refreshRoles();
}

void DependenciesController::onChangesPublished(const ModelChanges &changes)
{
    if (!task() || !changes.touches(TaskItem::staticEntityType()))
        return;
    // The chips are rebuilt only when the change bears on this task's blocking, whereas the
    // candidates below are signalled for any task change.
    if (TaskDependencyHelper::concernsBlocking(*task(), changes))
        Q_EMIT dependenciesChanged();
    // Any task may have become a candidate or stopped being one; only an open picker reads them.
    Q_EMIT candidatesChanged();
}

void DependenciesController::resetViewState()
{
    setSearch({});
}

QList<TaskItem *> DependenciesController::dependencies() const
{
    return task() ? TaskDependencyHelper::dependencies(*task(), context()) : QList<TaskItem *>();
}

bool DependenciesController::isDone(const TaskItem *dependency)
{
    // A trashed blocker counts as done too, so its chip says it no longer blocks even if it was
    // never completed.
    return dependency && (dependency->isCompleted() || dependency->isInTrash());
}

QString DependenciesController::titleOf(const TaskItem *task)
{
    return !task || task->title().isEmpty() ? tr("Untitled") : task->title();
}

QString DependenciesController::chipTooltip(const TaskItem *dependency)
{
    if (!dependency)
        return {};
    return isDone(dependency) ? tr("Completed — no longer blocking") : tr("Open “%1”").arg(dependency->title());
}

bool DependenciesController::isInSameList(const TaskItem *other) const
{
    if (!other || !task())
        return false;
    const TaskList *mine = task()->list();
    const TaskList *theirs = other->list();
    // Two tasks without a list count as being in the same one, since both pointers are null. The
    // ids are compared only when both lists exist.
    return mine == theirs || (mine && theirs && mine->id() == theirs->id());
}

void DependenciesController::open(TaskItem *dependency)
{
    if (dependency)
        m_appState.setSelectedTaskID(dependency->id());
}

void DependenciesController::remove(TaskItem *dependency)
{
    TaskItem *t = task();
    if (!t || !dependency)
        return;
    QList<QUuid> ids = t->dependencyIDs();
    // Removes every mention of the id, since the stored list may hold it more than once while the
    // view shows a single chip.
    ids.removeAll(dependency->id());
    t->setDependencyIDs(ids);
    t->setModifiedAt(Clock::now());
    ActivityLogger::logTask(*t, ActivityLogger::Action::edited,
                            u"no longer blocked by “"_s + dependency->title() + u"”"_s, context());
}

void DependenciesController::openPicker()
{
    m_pickerOpen = true;
    setSearch({});
    // Needed although setSearch() can refresh the rows: with the search already empty it returns
    // early and emits nothing, and the picker would open without rows. The open flag must be set
    // before either call, or showCandidates() would fill in none.
    showCandidates();
}

void DependenciesController::closePicker()
{
    m_pickerOpen = false;
    showCandidates();
}

void DependenciesController::setSearch(const QString &search)
{
    if (m_search == search)
        return;
    m_search = search;
    Q_EMIT searchChanged();
    Q_EMIT candidatesChanged();
}

QString DependenciesController::emptyPickerText() const
{
    return m_search.isEmpty() ? tr("No tasks available to block this one.") : tr("No matches.");
}

// Dereferences task() unchecked, so callers must first make sure that a task is shown. The
// descendants are passed in so that candidates() gathers them once rather than for each task
// tested.
bool DependenciesController::mayBlock(const TaskItem &candidate, const QSet<QUuid> &descendants) const
{
    const TaskItem &shown = *task();
    // The cheap tests come first, so the cycle check runs only for tasks that pass all the others.
    return &candidate != &shown && candidate.id() != shown.id() && !candidate.isInTrash() && !candidate.isCompleted()
        && !descendants.contains(candidate.id()) && !shown.dependencyIDs().contains(candidate.id())
        && !TaskDependencyHelper::wouldCreateCycle(candidate, shown, context());
}

QList<TaskItem *> DependenciesController::candidates() const
{
    const TaskItem *shown = task();
    if (!shown)
        return {};
    const QSet<QUuid> descendants = TaskDependencyHelper::descendantIDs(*shown);
    const SearchNeedle needle = needleOf(m_search);
    // A failed fetch yields an empty offer instead of an error.
    QList<TaskItem *> offered = context().fetch<TaskItem>().valueOr({});
    offered.removeIf(
        [&](const TaskItem *candidate) { return !matches(*candidate, needle) || !mayBlock(*candidate, descendants); });
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Tasks of the shown task's list come first, then titles in the locale's order, ignoring case:
    // "pear" from the same list precedes "Apple" from another. Titles that compare equal keep the
    // order of the fetch.
    std::stable_sort(offered.begin(), offered.end(), [this, &collator](TaskItem *a, TaskItem *b) {
        const bool aSame = isInSameList(a);
        const bool bSame = isInSameList(b);
        if (aSame != bSame)
            return aSame;
        return collator.compare(a->title(), b->title()) < 0;
    });
    return offered;
}

void DependenciesController::addCandidate(int row)
{
    const QList<ListRow> &rows = m_candidateRows->rows();
    // A closed picker has no rows, so every index is refused then.
    if (row >= 0 && row < rows.size())
        add(static_cast<TaskItem *>(rows.at(row).record));
}

void DependenciesController::add(TaskItem *blocker)
{
    TaskItem *t = task();
    // The null checks must come first, as the later tests dereference both tasks. A blocker must
    // belong to this controller's context and still match the current search, so a task the search
    // hides is refused even if it could block. The 60-row cap is not checked here.
    if (!t || !blocker || blocker->modelContext() != &context() || blocker->isDeleted()
        || !matches(*blocker, needleOf(m_search)) || !mayBlock(*blocker, TaskDependencyHelper::descendantIDs(*t)))
        return;
    // The new id goes last, which keeps the blockers in the order they were added.
    t->setDependencyIDs(t->dependencyIDs() << blocker->id());
    t->setModifiedAt(Clock::now());
    ActivityLogger::logTask(*t, ActivityLogger::Action::edited, u"blocked by “"_s + blocker->title() + u"”"_s,
                            context());
}
