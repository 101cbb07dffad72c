/*
 * Turns the sidebar selection, the stored view settings and published store changes into the rows
 * of a task list or the columns of a board. rebuild() reads the whole store, picks and groups the
 * tasks and fills whichever of the two is in use. A published change takes a cheaper way where it
 * can: plain text edits only refresh the faces, and small task edits are filed again by
 * followTaskEdits(). m_grouping holds the filed tasks, and m_sectionRows ties them to rows only
 * while it is following. The selected row is worked out again after either a rebuild or a
 * refiling.
 */
#include "app/tasks/tasklistcontroller.h"

#include "app/tasks/taskboardcontroller.h"
#include "app/tasks/taskspokentext.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/tasks/taskactions.h"
#include "core/services/tasks/taskdependencyhelper.h"
#include "core/services/tasks/taskdragpayload.h"
#include "core/services/tasks/taskgroup.h"
#include "core/services/tasks/taskindex.h"
#include "core/services/tasks/tasklistsection.h"
#include "core/services/tasks/taskqueries.h"
#include "core/services/tasks/taskreorder.h"
#include "core/services/tasks/taskservice.h"
#include "core/support/theme/thememanager.h"
#include "platform/store/entitytype.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

#include <algorithm>
#include <numeric>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
// Whether records of the type changed in what a task row or its filing reads: not when only their
// to-many relations changed, which follow the tasks' own links (filing a task in a list, tagging it)
// and reach the rows through the tasks' changes.
[[nodiscard]] bool changesMoreThanTaskLinks(const ModelChanges &changes, const EntityType &type)
{
    if (!changes.touches(type))
        return false;
    if (!changes.inserted(type).isEmpty() || !changes.deleted(type).isEmpty())
        return true;
    const auto isToMany = [&type](const QByteArray &name) {
        return std::any_of(type.relations.cbegin(), type.relations.cend(), [&name](const RelationDescriptor &relation) {
            return relation.kind == RelationKind::ToMany && relation.name == QLatin1StringView(name);
        });
    };
    const QList<ModelChanges::Update> &updated = changes.updated(type);
    return std::any_of(updated.cbegin(), updated.cend(), [&isToMany](const ModelChanges::Update &update) {
        const QList<QByteArray> &relations = update.properties.relations();
        // An update counts when a field changed or when at least one relation is not to-many. One
        // with no fields and no relations does not count, because all_of is true for an empty
        // list.
        return update.properties.hasFieldChanges() || !std::all_of(relations.cbegin(), relations.cend(), isToMany);
    });
}
} // namespace

TaskListController::TaskListController(ModelContext &context, TaskIndex &index, AppState &appState,
                                       SettingsStore &settings, ThemeManager &theme, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_index(index)
    , m_appState(appState)
    , m_settings(settings)
    , m_theme(theme)
    , m_presenter(context, appState)
    , m_model(m_presenter)
    , m_board(std::make_unique<TaskBoardController>(context, appState, theme, m_presenter))
{
    connect(&context, &ModelContext::changesPublished, this, &TaskListController::onChangesPublished);
    connect(&appState, &AppState::sidebarSelectionChanged, this, &TaskListController::onSelectionChanged);
    connect(&appState, &AppState::scopeChanged, this, &TaskListController::rebuild);
    connect(&appState, &AppState::selectedTaskIDChanged, this, &TaskListController::updateSelectedRow);
    // Cards show their selection themselves; the list draws it from selectedRow.
    connect(&appState, &AppState::selectedTaskIDChanged, m_board.get(), &TaskBoardController::refreshAll);
    connect(&settings, &SettingsStore::groupModesChanged, this, &TaskListController::rebuild);
    connect(&settings, &SettingsStore::sortModesChanged, this, &TaskListController::rebuild);
    connect(&settings, &SettingsStore::viewLayoutsChanged, this, &TaskListController::rebuild);
    // Section headers take their colours from the palette; edits redraw only the ones they touch.
    // The board draws its columns again at every edit, and building it anew would drop a drag
    // under way.
    connect(&theme, &ThemeManager::paletteChanged, this, [this] {
        if (!usesBoard())
            rebuild();
    });
    // The first rebuild also creates the matcher that followTaskEdits() reads, so it has to happen
    // before any change is followed.
    rebuild();
}

// Defaulted here, where TaskBoardController is a complete type, which the unique_ptr needs in
// order to delete it.
TaskListController::~TaskListController() = default;

QString TaskListController::viewKey() const
{
    // Group mode, sort mode and layout are all stored under this key, so they are kept per sidebar
    // selection.
    return m_appState.sidebarSelection().id();
}

TaskGroupMode TaskListController::groupMode() const
{
    return m_settings.groupMode(viewKey());
}

void TaskListController::setGroupMode(TaskGroupMode mode)
{
    // Only the setting is written; the rows follow through the settings' signals that the
    // constructor connects to rebuild(). The sort mode and the layout work the same way.
    m_settings.setGroupMode(mode, viewKey());
}

TaskSortMode TaskListController::sortMode() const
{
    return m_settings.sortMode(viewKey());
}

void TaskListController::setSortMode(TaskSortMode mode)
{
    m_settings.setSortMode(mode, viewKey());
}

bool TaskListController::usesBoard() const
{
    // Completed and Trash are shown as lists whatever layout is stored for them.
    return !isArchive() && m_settings.viewLayout(viewKey()) == TaskViewLayout::Board;
}

void TaskListController::setUsesBoard(bool board)
{
    // A board always has columns: an ungrouped view is grouped by priority on the way.
    if (board && groupMode() == TaskGroupMode::None)
        setGroupMode(TaskGroupMode::Priority);
    m_settings.setViewLayout(board ? TaskViewLayout::Board : TaskViewLayout::List, viewKey());
}

QString TaskListController::layoutToggleText() const
{
    return usesBoard() ? tr("Switch to list view") : tr("Switch to board view");
}

QString TaskListController::layoutName() const
{
    return usesBoard() ? tr("Board view") : tr("List view");
}

QString TaskListController::sectionToggleText(bool collapsed)
{
    return collapsed ? tr("Expand section") : tr("Collapse section");
}

QString TaskListController::subtasksToggleText(bool expanded)
{
    return expanded ? tr("Hide subtasks") : tr("Show subtasks");
}

bool TaskListController::isArchive() const
{
    const SidebarItem::Kind kind = m_appState.sidebarSelection().kind();
    return kind == SidebarItem::Kind::Completed || kind == SidebarItem::Kind::Trash;
}

bool TaskListController::isTrash() const
{
    return m_appState.sidebarSelection().kind() == SidebarItem::Kind::Trash;
}

namespace {
// What an empty view says. emptySymbol(), emptyTitle() and emptyMessage() each build it anew and
// take one part.
struct EmptyState {
    QString symbol;
    QString title;
    QString message;
};

EmptyState emptyStateOf(const SidebarItem &selection, const ModelContext &context)
{
    // There is no default case, so that a compiler which warns about unhandled enum values points
    // out a new kind here.
    switch (selection.kind()) {
    case SidebarItem::Kind::List: {
        // A list that find() does not return gets the general list symbol.
        const TaskList *list = context.find<TaskList>(selection.recordID().value_or(QUuid()));
        return { list ? list->icon() : u"list.bullet"_s, TaskListController::tr("No tasks in this list"),
                 TaskListController::tr("Press Ctrl+N to add one.") };
    }
    case SidebarItem::Kind::Tag:
        return { u"number"_s, TaskListController::tr("No tasks with this tag"),
                 TaskListController::tr("Tag a task to see it here.") };
    case SidebarItem::Kind::Filter:
        return { u"line.3.horizontal.decrease.circle"_s, TaskListController::tr("No matching tasks"),
                 TaskListController::tr("Tasks matching this filter show up here.") };
    case SidebarItem::Kind::Today:
        return { u"checkmark.circle"_s, TaskListController::tr("All done for today"),
                 TaskListController::tr("Enjoy the rest of your day.") };
    case SidebarItem::Kind::Next7Days:
        return { u"calendar"_s, TaskListController::tr("Nothing due this week"),
                 TaskListController::tr("Tasks due in the next 7 days show up here.") };
    case SidebarItem::Kind::Inbox:
        return { u"tray"_s, TaskListController::tr("Inbox zero"),
                 TaskListController::tr("Capture anything with Ctrl+N.") };
    case SidebarItem::Kind::All:
        return { u"sparkles"_s, TaskListController::tr("No tasks yet"),
                 TaskListController::tr("Press Ctrl+N to add your first task.") };
    case SidebarItem::Kind::Completed:
        return { u"archivebox"_s, TaskListController::tr("Nothing completed yet"),
                 TaskListController::tr("Tasks you finish will land here.") };
    case SidebarItem::Kind::Trash:
        return { u"trash"_s, TaskListController::tr("Trash is empty"),
                 TaskListController::tr("Deleted tasks are kept here until you empty the trash.") };
    }
    return {};
}

// Gives N, one past the last position, for a mode the array does not hold.
template<typename Mode, std::size_t N> int indexOf(const std::array<Mode, N> &all, Mode mode)
{
    return int(std::find(all.cbegin(), all.cend(), mode) - all.cbegin());
}
} // namespace

QString TaskListController::countLine() const
{
    // Passed to tr() as its number, so that a translation can choose the plural form.
    const int n = int(m_taskCount);
    switch (m_appState.sidebarSelection().kind()) {
    case SidebarItem::Kind::Trash:
        return tr("%n item(s)", nullptr, n);
    case SidebarItem::Kind::Completed:
        return tr("%n completed task(s)", nullptr, n);
    default:
        return tr("%n task(s)", nullptr, n);
    }
}

int TaskListController::groupModeIndex() const
{
    return indexOf(TaskGroupModes::all, groupMode());
}

void TaskListController::setGroupModeIndex(int index)
{
    // An index outside the array, such as -1, is ignored and the stored mode stays.
    if (index >= 0 && index < int(TaskGroupModes::all.size()))
        setGroupMode(TaskGroupModes::all[std::size_t(index)]);
}

int TaskListController::sortModeIndex() const
{
    return indexOf(TaskSortModes::all, sortMode());
}

void TaskListController::setSortModeIndex(int index)
{
    if (index >= 0 && index < int(TaskSortModes::all.size()))
        setSortMode(TaskSortModes::all[std::size_t(index)]);
}

QStringList TaskListController::groupModeNames()
{
    // Names are matched to groupModeIndex() by position, so their order has to follow
    // TaskGroupModes::all.
    return { tr("None"), tr("Priority"), tr("List"), tr("Date"), tr("Tag") };
}

QStringList TaskListController::sortModeNames()
{
    // These have to keep to the order of TaskSortModes::all in the same way.
    return { tr("Custom"), tr("Date"), tr("Title"), tr("Priority") };
}

bool TaskListController::isCustomised() const
{
    return sortMode() != TaskSortMode::Custom || groupMode() != TaskGroupMode::None;
}

QString TaskListController::emptySymbol() const
{
    return emptyStateOf(m_appState.sidebarSelection(), m_context).symbol;
}

QString TaskListController::emptyTitle() const
{
    return emptyStateOf(m_appState.sidebarSelection(), m_context).title;
}

QString TaskListController::emptyMessage() const
{
    return emptyStateOf(m_appState.sidebarSelection(), m_context).message;
}

// True when the changes cannot make a row come, go or move. onChangesPublished() then skips the
// refiling and only refreshes the faces.
bool TaskListController::changesOnlyRowText(const ModelChanges &changes) const
{
    // Saved filters match on the title and notes, so there every edit can change the rows.
    if (m_appState.sidebarSelection().kind() == SidebarItem::Kind::Filter)
        return false;
    // A change to one of these records can alter the groups, their headings or what the view takes
    // in.
    if (changes.touches(TaskList::staticEntityType()) || changes.touches(Tag::staticEntityType())
        || changes.touches(SavedFilter::staticEntityType()))
        return false;
    const EntityType &tasks = TaskItem::staticEntityType();
    if (!changes.inserted(tasks).isEmpty() || !changes.deleted(tasks).isEmpty())
        return false;
    // A property not listed here is taken as one that can move rows. Leaving a new one out costs a
    // needless refiling; listing one that decides filing or order would leave rows in the wrong
    // place.
    static const QList<QByteArray> textOnly { "notes",           "modifiedAt",         "reminderOffsets",
                                              "attachmentPaths", "sharesAvailability", "hadAvailabilityShadow" };
    const bool titleOrders = sortMode() == TaskSortMode::Title;
    for (const ModelChanges::Update &update : changes.updated(tasks)) {
        // Such an update counts as more than text, without a look at its names.
        if (update.properties.isEverything())
            return false;
        for (const QByteArray &name : update.properties.names()) {
            // A new title is only text until the view is sorted by title, where it can move the
            // row.
            if (!textOnly.contains(name) && (name != "title" || titleOrders))
                return false;
        }
    }
    return true;
}

void TaskListController::onChangesPublished(const ModelChanges &changes)
{
    // Has to come before selectRowNear() below, which may move the selection from the completed
    // task to its neighbour.
    sayCompletion(changes);
    const bool touched = changes.touches(TaskItem::staticEntityType()) || changes.touches(TaskList::staticEntityType())
        || changes.touches(Tag::staticEntityType()) || changes.touches(SavedFilter::staticEntityType());
    if (touched && !changesOnlyRowText(changes)) {
        // Both are overwritten by a refiling or a rebuild, and are needed afterwards to tell what
        // changed.
        const qsizetype countBefore = m_taskCount;
        const int rowBefore = m_selectedRow;
        if (followTaskEdits(changes)) {
            // Filing tasks again changes no more of the view than its count.
            if (m_taskCount != countBefore)
                Q_EMIT taskCountChanged();
            updateSelectedRow();
        } else {
            rebuild();
        }
        // Completed out of view, moved to another list or trashed: the keys stay where it was.
        if (m_hasKeys && rowBefore >= 0 && m_selectedRow < 0 && selectedTask())
            m_vacatedRow = rowBefore;
        // The row is set either just above or earlier by remove(), which clears the selection
        // before the change arrives. exchange() resets it, so that one departure moves the
        // selection once.
        if (m_vacatedRow >= 0)
            selectRowNear(std::exchange(m_vacatedRow, -1));
    }
    // Runs for each published change, including the text edits that skipped the block above and
    // the account changes that `touched` does not cover.
    refreshFaces(changes);
}

void TaskListController::onSelectionChanged()
{
    // Has to precede the rebuild: with a card still current, the board would look for a successor
    // to it among the new view's cards.
    m_board->forgetCurrent();
    setSpokenChange({});
    rebuild();
    // Rows that stay show their list, or the Trash's buttons, by the view.
    m_model.refreshRoles();
    m_board->refreshAll();
}

// Redraws rows and cards that show something which changed, leaving their number and order alone.
// A changed list, tag or account refreshes them all, a changed task only the tasks it concerns.
void TaskListController::refreshFaces(const ModelChanges &changes)
{
    // Lists, tags and accounts are shown by name on every row they reach.
    if (changesMoreThanTaskLinks(changes, TaskList::staticEntityType())
        || changesMoreThanTaskLinks(changes, Tag::staticEntityType())
        || changesMoreThanTaskLinks(changes, UserAccount::staticEntityType())) {
        m_model.refreshRoles();
        m_board->refreshAll();
        return;
    }
    if (!changes.touches(TaskItem::staticEntityType()))
        return;
    // A subtask's edit changes its parent's progress too, and a blocker's its dependents' locks.
    // Only the tasks named here are refreshed; the rows' own tasks are never read, so an edit
    // costs the same however long the list.
    static const QList<QByteArray> blocking { "isCompleted", "isInTrash" };
    const EntityType &type = TaskItem::staticEntityType();
    bool blockersChanged = !changes.inserted(type).isEmpty() || !changes.deleted(type).isEmpty();
    // A set, so that a parent with several edited subtasks is refreshed once.
    QSet<const PersistentModel *> refreshed;
    for (const ModelChanges::Update &update : changes.updated(type)) {
        const auto *task = static_cast<const TaskItem *>(update.record);
        refreshed.insert(task);
        if (const TaskItem *parent = task->parentTask())
            refreshed.insert(parent);
        blockersChanged = blockersChanged || update.properties.containsAny(blocking);
    }
    // The dependents are gone through only if a task came, went or changed one of the two
    // properties above; a new title, for example, skips them.
    if (blockersChanged) {
        for (const TaskItem *dependent : m_index.followedDependents()) {
            if (TaskDependencyHelper::concernsBlocking(*dependent, changes))
                refreshed.insert(dependent);
        }
    }
    if (refreshed.isEmpty())
        return;
    const auto changed = [&refreshed](const PersistentModel &record) { return refreshed.contains(&record); };
    // While the section rows are followed, the row of each changed task can be asked for directly;
    // otherwise the model picks its rows by the predicate.
    if (m_sectionRows.isFollowing()) {
        for (const PersistentModel *record : std::as_const(refreshed)) {
            // A refreshed task need not be in this view, as with a parent filed in another list;
            // its row is then negative.
            if (const int row = rowOf(static_cast<const TaskItem *>(record)); row >= 0)
                m_model.refreshRoles(row);
        }
    } else {
        m_model.refreshRoles(changed);
    }
    m_board->refreshTasks(changed);
}

// Reads the whole view again from the store. Any change of selection, scope or settings ends here,
// as does an edit that followTaskEdits() declines.
void TaskListController::rebuild()
{
    const SidebarItem selection = m_appState.sidebarSelection();
    // A fetch that fails counts as an empty one, here and below, so the view comes out with less
    // in it instead of stopping halfway.
    const QList<SavedFilter *> filters = m_context.fetch<SavedFilter>().valueOr({});
    // followTaskEdits() goes on using this matcher until the next rebuild, which is why it
    // declines when a saved filter changes.
    m_matcher.emplace(selection, m_appState.scope(), filters, ActivityLogger::currentAccountID(m_context));
    const QList<TaskItem *> shown = m_matcher->select(m_context.fetch<TaskItem>().valueOr({}));
    m_taskCount = shown.size();
    m_title = TaskQueries::title(selection, m_context.fetch<TaskList>().valueOr({}), m_context.fetch<Tag>().valueOr({}),
                                 filters);
    if (isArchive()) {
        // Archive views do not use m_grouping. With this flag false, followTaskEdits() declines,
        // so edits rebuild the view, and dropTask() does nothing.
        m_followsGrouping = false;
        // showSections() also stops m_sectionRows, so that rowOf() asks the model and not the
        // grouping left from an earlier view.
        showSections(TaskListSectionBuilder::sections(shown, selection, groupMode(), sortMode(), m_theme));
        m_board->showGroups({});
    } else {
        m_followsGrouping = true;
        m_grouping.reset(shown, shownGroupMode(), sortMode());
        showGroups();
    }
    // Emitted once the rows, the title and the count are all in place, so that whoever reads them
    // sees one and the same view.
    Q_EMIT viewChanged();
    Q_EMIT taskCountChanged();
    updateSelectedRow();
}

// Files only the changed tasks again instead of reading the store. It returns false before
// touching anything when a full rebuild is needed.
bool TaskListController::followTaskEdits(const ModelChanges &changes)
{
    // Beyond this many changed tasks one pass over the store is cheaper than filing each again.
    constexpr qsizetype maxFollowed = 64;
    if (!m_followsGrouping || changesMoreThanTaskLinks(changes, TaskList::staticEntityType())
        || changesMoreThanTaskLinks(changes, Tag::staticEntityType())
        || changes.touches(SavedFilter::staticEntityType()))
        return false;
    const EntityType &type = TaskItem::staticEntityType();
    const QList<PersistentModel *> &inserted = changes.inserted(type);
    const QList<ModelChanges::Update> &updated = changes.updated(type);
    const QList<ModelChanges::Deletion> &deleted = changes.deleted(type);
    // Insertions, updates and deletions count together: 30 new and 35 updated tasks make 65, and
    // the view is rebuilt.
    if (inserted.size() + updated.size() + deleted.size() > maxFollowed)
        return false;
    QList<TaskItem *> changed;
    for (PersistentModel *record : inserted)
        changed.append(static_cast<TaskItem *>(record));
    for (const ModelChanges::Update &update : updated)
        changed.append(static_cast<TaskItem *>(update.record));
    for (const ModelChanges::Deletion &deletion : deleted)
        changed.append(static_cast<TaskItem *>(deletion.record));
    // isDeleted() is asked first, so the matcher is not run on a deleted task. Deleted tasks are
    // still passed to refile(), which takes them out because they are no members.
    const auto isMember = [this](const TaskItem &task) { return !task.isDeleted() && m_matcher->matches(task); };
    // An unfolded task brings its subtasks' rows along: the view is then shown whole.
    const bool unfolds = !m_expanded.isEmpty()
        && std::any_of(changed.cbegin(), changed.cend(),
                       [this](const TaskItem *task) { return m_expanded.contains(task->id()); });
    // Rows are followed only while none is unfolded, so `unfolds` matters for a task that was
    // unfolded earlier, left the view and now returns with its subtasks. Otherwise the callback
    // moves just the rows of the tasks that were filed elsewhere.
    if (m_sectionRows.isFollowing() && !unfolds) {
        m_grouping.refile(changed, isMember, [this](TaskItem *task, const auto &from, const auto &to) {
            m_sectionRows.refile(m_grouping, task, from, to);
        });
    } else {
        // The board comes this way too, since m_sectionRows is stopped while it is shown.
        m_grouping.refile(changed, isMember);
        showGroups();
    }
    m_taskCount = m_grouping.taskCount();
    return true;
}

TaskGroupMode TaskListController::shownGroupMode() const
{
    // setUsesBoard() stores a grouping on the way to the board, but the mode can still be set to
    // None while the board is up. Priority then stands in without being stored.
    return usesBoard() && groupMode() == TaskGroupMode::None ? TaskGroupMode::Priority : groupMode();
}

void TaskListController::showGroups()
{
    const QList<TaskGroup> groups = m_grouping.groups();
    if (usesBoard()) {
        m_board->showGroups(groups);
        // With the following stopped, rowOf() asks the model, which is emptied next, so the list
        // has no selected row while the board is shown.
        m_sectionRows.stop();
        m_model.setRows({});
    } else {
        // Following starts after the rows are in the model, and only if no task is unfolded:
        // subtask rows have no place of their own in the groups.
        if (showSections(TaskListSectionBuilder::sectionsOf(groups, m_theme)))
            m_sectionRows.follow(groups);
        m_board->showGroups({});
    }
}

// Lays the sections out as one flat run of headers and tasks. Returns whether no task is unfolded,
// which is the condition for m_sectionRows to follow these rows.
bool TaskListController::showSections(const QList<TaskListSection> &sections)
{
    // Sized once and handed over whole: the model keeps these rows as its own.
    QList<ListRow> rows;
    // One header per section plus its tasks: two sections of 3 and 5 tasks reserve 2 + 3 + 5 = 10
    // rows. Collapsed sections use fewer and unfolded tasks more, which a reservation allows.
    rows.reserve(std::accumulate(sections.cbegin(), sections.cend(), qsizetype(sections.size()),
                                 [](qsizetype n, const TaskListSection &section) { return n + section.tasks.size(); }));
    for (const TaskListSection &section : sections) {
        const bool collapsed = TaskSectionRows::isCollapsed(section, m_collapsed);
        // A section can go without a header, and headerOf() then gives nothing. The header gets
        // the full task count even when the section is collapsed.
        if (const std::optional<ListRow> header =
                TaskSectionRows::headerOf(section, int(section.tasks.size()), collapsed))
            rows.append(*header);
        if (!collapsed)
            appendRows(rows, section.tasks, section.id, 0);
    }
    // Worked out before the rows are moved into the model, after which they can no longer be read
    // here.
    const bool unfolded =
        std::any_of(rows.cbegin(), rows.cend(), [](const ListRow &row) { return row.expanded || row.depth > 0; });
    // Stopped before the rows are replaced, because it still describes the old ones.
    m_sectionRows.stop();
    m_model.setRows(std::move(rows));
    return !unfolded;
}

// Adds each task and, right below an unfolded one, its subtasks by recursion, one level deeper and
// under the same section id.
void TaskListController::appendRows(QList<ListRow> &rows, const QList<TaskItem *> &tasks, const QString &sectionID,
                                    int depth) const
{
    const bool trash = isTrash();
    for (TaskItem *task : tasks) {
        const bool expanded = !m_expanded.isEmpty() && m_expanded.contains(task->id());
        rows.append(ListRow::of(task, sectionID, depth, expanded));
        if (!expanded)
            continue;
        QList<TaskItem *> subtasks = task->sortedSubtasks();
        // Keeps the subtasks on the same side of the Trash as the view: trashed ones are left out
        // of normal views, and the others out of the Trash.
        subtasks.removeIf([trash](const TaskItem *subtask) { return subtask->isInTrash() != trash; });
        appendRows(rows, subtasks, sectionID, depth + 1);
    }
}

// Turns a drop on a row into a position among the other top-level tasks of that row's section, and
// leaves the change itself to TaskReorder::drop().
void TaskListController::dropTask(const QString &payload, int row, bool below)
{
    const QList<TaskItem *> dropped = TaskDragPayload::decode(payload, m_context);
    // Only the first task of a drag is placed.
    TaskItem *task = dropped.isEmpty() ? nullptr : dropped.constFirst();
    if (task == nullptr)
        return;
    const QList<ListRow> &rows = m_model.rows();
    const int from = m_model.rowOf(task);
    // Subtasks keep their place under their parent; Completed and Trash have no order to change.
    if (from < 0 || !m_followsGrouping || row < 0 || row >= rows.size() || rows[from].depth > 0 || rows[row].depth > 0)
        return;
    const ListRow &target = rows[row];
    // The dragged task is left out, so positions count as if it had been lifted already. With A,
    // B, C and A dropped below C, the others are B and C, C is at 1 and the position becomes 2.
    QList<TaskItem *> others;
    for (const ListRow &shown : rows) {
        if (!shown.isHeader() && shown.depth == 0 && shown.sectionID == target.sectionID && shown.record != task)
            others.append(TaskListModel::taskOf(shown));
    }
    qsizetype position = 0;
    // A drop on a header keeps position 0, the top of its section.
    if (!target.isHeader()) {
        position = others.indexOf(TaskListModel::taskOf(target));
        if (position < 0)
            return; // onto itself
        if (below)
            ++position;
    }
    TaskReorder::drop(*task, { rows[from].sectionID, target.sectionID, others, position }, sortMode(),
                      m_context.fetch<TaskList>().valueOr({}), m_context.fetch<Tag>().valueOr({}), m_context);
}

void TaskListController::toggleSection(const QString &sectionID)
{
    // remove() tells whether the id was in the set, so the same call takes it out or shows that it
    // has to be put in.
    if (!m_collapsed.remove(sectionID))
        m_collapsed.insert(sectionID);
    rebuild();
}

void TaskListController::toggleExpanded(TaskItem *task)
{
    if (!task)
        return;
    // The id stays in the set when the task leaves the view, so the task is unfolded again when it
    // comes back.
    if (!m_expanded.remove(task->id()))
        m_expanded.insert(task->id());
    rebuild();
}

void TaskListController::setSelectedExpanded(bool expanded)
{
    TaskItem *task = selectedTask();
    // toggleExpanded() only flips, so the present state is compared first; asking twice for the
    // same state changes nothing the second time.
    if (task && !task->subtasks().isEmpty() && m_expanded.contains(task->id()) != expanded)
        toggleExpanded(task);
}

TaskItem *TaskListController::selectedTask() const
{
    const auto id = m_appState.selectedTaskID();
    // An id can outlive its task, so callers have to expect null even while something is selected.
    return id ? m_context.find<TaskItem>(*id) : nullptr;
}

int TaskListController::rowOf(const TaskItem *task) const
{
    // While the section rows are followed, the row comes from the task's place in the grouping. A
    // task that is not filed there gets -1.
    if (!m_sectionRows.isFollowing())
        return m_model.rowOf(task);
    const std::optional<TaskGrouping::Place> place = m_grouping.placeOf(task);
    return place ? m_sectionRows.rowOf(*place) : -1;
}

void TaskListController::updateSelectedRow()
{
    // Read by every row on screen: worked out once per change, not once per row.
    const TaskItem *task = selectedTask();
    const int row = rowOf(task);
    if (row == m_selectedRow)
        return;
    m_selectedRow = row;
    Q_EMIT selectedRowChanged();
}

void TaskListController::selectRowNear(int row)
{
    // The starting row is capped at the number of rows: with row 7 and 5 rows left, the search
    // starts at the end and finds nothing, and the last task is taken instead.
    const QList<ListRow> &rows = m_model.rows();
    const auto isTask = [](const ListRow &candidate) { return !candidate.isHeader(); };
    // The task row now in its place, else the last one before it.
    const auto after = std::find_if(rows.cbegin() + qMin(qsizetype(row), rows.size()), rows.cend(), isTask);
    if (after != rows.cend()) {
        select(TaskListModel::taskOf(*after));
        return;
    }
    // Reached only when no task stands at or after the row, so the last task of the whole list is
    // also the last one before it. With no task rows left, the selection stays as it is.
    const auto before = std::find_if(rows.crbegin(), rows.crend(), isTask);
    if (before != rows.crend())
        select(TaskListModel::taskOf(*before));
}

void TaskListController::setHasKeys(bool hasKeys)
{
    if (m_hasKeys == hasKeys)
        return;
    // This flag decides whether a row left empty hands the selection to its neighbour, and whether
    // a completion is spoken.
    m_hasKeys = hasKeys;
    Q_EMIT hasKeysChanged();
}

void TaskListController::select(TaskItem *task)
{
    m_appState.setSelectedTaskID(task ? std::optional(task->id()) : std::nullopt);
}

void TaskListController::clearSelection()
{
    m_appState.setSelectedTaskID(std::nullopt);
}

// Moves the selection by that many task rows, down for a positive delta and up for a negative one,
// stopping at the ends of the list.
void TaskListController::moveSelection(int delta)
{
    const QList<ListRow> &rows = m_model.rows();
    if (rows.isEmpty() || delta == 0)
        return;
    const int step = delta > 0 ? 1 : -1;
    int row = selectedRow();
    // With nothing selected, the walk starts just outside the list, so that the first step down
    // reaches the first row and the first step up the last.
    if (row < 0)
        row = step > 0 ? -1 : int(rows.size());
    // Headers are stepped over without being counted: from a task at row 1 with a header at row 2,
    // a delta of 1 ends at row 3.
    for (int remaining = qAbs(delta);;) {
        const int next = row + step;
        if (next < 0 || next >= rows.size())
            break;
        row = next;
        if (!rows[row].isHeader() && --remaining == 0)
            break;
    }
    // A walk that runs out on a header, as going up from the first task below row 0 does, leaves
    // the selection alone.
    if (row >= 0 && row < rows.size() && !rows[row].isHeader())
        select(TaskListModel::taskOf(rows[row]));
}

void TaskListController::deleteSelected()
{
    // Without the keys the selection is only cleared, and no neighbour is selected in its place.
    if (TaskItem *task = selectedTask())
        remove(*task, m_hasKeys);
}

void TaskListController::deleteTask(TaskItem *task)
{
    // The menu holds the keys while it is up; they go back to the list as it closes.
    if (task)
        remove(*task, true);
}

void TaskListController::remove(TaskItem &task, bool keepPlace)
{
    // The title and the Trash state are read up front: the message is made after the task has been
    // deleted or moved, when neither can be relied on.
    const QString title = task.title().isEmpty() ? tr("Untitled") : task.title();
    const bool forGood = task.isInTrash();
    if (&task == selectedTask()) {
        // Has to be noted before clearSelection(), whose signal makes updateSelectedRow() give up
        // the selected row. onChangesPublished() uses the note once the deletion is published.
        if (keepPlace)
            m_vacatedRow = m_selectedRow;
        clearSelection();
    }
    // Emptied first, so that the same title deleted twice is said twice.
    setSpokenChange({});
    if (forGood)
        TaskService::deleteForever(task, m_context);
    else
        TaskActions::moveToTrash(task, m_context);
    setSpokenChange(forGood ? tr("Deleted %1 for good").arg(title) : tr("Moved %1 to the Trash").arg(title));
}

void TaskListController::sayCompletion(const ModelChanges &changes)
{
    TaskItem *task = m_hasKeys ? selectedTask() : nullptr;
    // A task closed as won't do is also marked completed, but it is not announced as finished.
    if (!task || !task->isCompleted() || task->wontDo())
        return;
    const QList<ModelChanges::Update> &updates = changes.updated(TaskItem::staticEntityType());
    // The task may have been completed long before and only edited now, so the update itself has
    // to name isCompleted.
    const bool completedNow = std::ranges::any_of(updates, [task](const ModelChanges::Update &update) {
        return update.record == task && update.properties.contains("isCompleted");
    });
    if (!completedNow)
        return;
    // Emptied first, so that the same title completed twice is said twice.
    setSpokenChange({});
    setSpokenChange(TaskSpokenText::completed(*task));
}

void TaskListController::setSpokenChange(const QString &text)
{
    if (text == m_spokenChange)
        return;
    m_spokenChange = text;
    Q_EMIT spokenChangeChanged();
}

// Returns the task only when it is blocked and was therefore left unchanged, so that the caller
// can act on it. Null means that it was toggled or that there was nothing to toggle.
TaskItem *TaskListController::toggleCompleteSelected()
{
    TaskItem *task = selectedTask();
    if (!task || task->isInTrash())
        return nullptr;
    if (TaskDependencyHelper::isBlocked(*task, m_context))
        return task;
    TaskActions::toggleCompleted(*task, m_context, m_index.dependentTasks(), m_settings.notificationPresentation());
    return nullptr;
}

void TaskListController::startFocusOnSelected()
{
    if (TaskItem *task = selectedTask(); task && !task->isInTrash())
        m_appState.startFocus(task->id());
}

void TaskListController::emptyTrash()
{
    // The selected task may be among those about to be deleted, so the selection goes first.
    clearSelection();
    TaskService::emptyTrash(m_context);
}
