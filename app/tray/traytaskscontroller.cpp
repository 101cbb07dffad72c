/*
 * Turns the task store into the rows of the tray panel's tasks tab. Store changes, a new app scope
 * and a newly chosen tray scope all lead to refresh(), which rereads everything and rebuilds the
 * rows, but does nothing while the tab is inactive. The selection, title and count it leaves
 * behind are what the texts, menus and navigation calls use until the next refresh. Choosing a
 * scope only writes the user defaults, whose signal then brings the refresh about.
 */
#include "app/tray/traytaskscontroller.h"

#include "app/menuchoice.h"
#include "app/tasks/taskcheckboxtexts.h"
#include "app/tasks/taskspokentext.h"
#include "app/tray/traynavigation.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/tasks/taskactions.h"
#include "core/services/tasks/taskindex.h"
#include "core/services/tasks/taskqueries.h"
#include "core/support/datehelpers.h"
#include "core/support/theme/thememanager.h"
#include "platform/calendar.h"
#include "platform/store/modelcontext.h"
#include "platform/textbounds.h"
#include "platform/userdefaults.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const QString overdueGroupID = u"overdue"_s;
} // namespace

TrayTasksController::TrayTasksController(const Collaborators &collaborators, TrayNavigation &navigation,
                                         QObject *parent)
    : QObject(parent)
    , m_context(collaborators.context)
    , m_index(collaborators.taskIndex)
    , m_appState(collaborators.appState)
    , m_settings(collaborators.settings)
    , m_theme(collaborators.theme)
    , m_defaults(collaborators.defaults)
    , m_navigation(navigation)
{
    addRowRoles();
    connect(&m_context, &ModelContext::changesPublished, this, [this] { refresh(); });
    connect(&m_appState, &AppState::scopeChanged, this, &TrayTasksController::refresh);
    connect(&m_defaults, &UserDefaults::valueChanged, this, [this](const QString &key) {
        if (key == scopeKey)
            refresh();
    });
    // A theme change alters no task, so the role values are read again without fetching or
    // regrouping.
    const auto recolour = [this] { m_rows.refreshRoles(); };
    connect(&m_theme, &ThemeManager::paletteChanged, this, recolour);
    connect(&m_theme, &ThemeManager::accentIDChanged, this, recolour);
    connect(&m_theme, &ThemeManager::colorBlindFriendlyChanged, this, recolour);
}

// Reads a stored id back into a scope the tray offers. An id that can't be parsed, or one of a
// kind the tray has no choice for, becomes Today, so the result can always be shown.
SidebarItem TrayTasksController::scopeFromId(const QString &id)
{
    const std::optional<SidebarItem> item = SidebarItem::fromId(id);
    if (!item)
        return SidebarItem::today();
    switch (item->kind()) {
    case SidebarItem::Kind::Next7Days:
    case SidebarItem::Kind::Inbox:
    case SidebarItem::Kind::All:
    case SidebarItem::Kind::List:
        return *item;
    default:
        return SidebarItem::today();
    }
}

void TrayTasksController::setActive(bool active)
{
    m_active = active;
    // On opening this loads the current tasks. On closing it returns at once, and the last rows
    // stay in the model.
    refresh();
}

void TrayTasksController::refresh()
{
    if (!m_active)
        return;
    // A failed fetch counts as an empty one, so the tab then shows no tasks or lists.
    m_allTasks = m_context.fetch<TaskItem>().valueOr({});
    m_lists = m_context.fetch<TaskList>().valueOr({});
    m_selection = scopeFromId(m_defaults.value(scopeKey.toString()).value_or(QVariant()).toString());
    // The chosen list may have been deleted since its id was stored. Only the selection in memory
    // falls back to Today; the stored id is left as it is and is looked up again at the next
    // refresh.
    if (m_selection.kind() == SidebarItem::Kind::List
        && std::none_of(m_lists.cbegin(), m_lists.cend(),
                        [this](const TaskList *list) { return list->id() == m_selection.recordID(); }))
        m_selection = SidebarItem::today();
    m_scopeTitle = TaskQueries::title(m_selection, m_lists, {}, {});

    // The app's scope narrows the tasks first, the tray's own selection then picks from those, and
    // the result is sorted before it is grouped.
    const QList<TaskItem *> scoped = TaskQueries::defaultSort(
        TaskQueries::tasks(m_selection, TaskQueries::applyScope(m_appState.scope(), m_allTasks), {},
                           ActivityLogger::currentAccountID(m_context)));
    // Counted before the row budget cuts the list, so it includes the tasks that get no row.
    m_count = int(scoped.size());

    struct Group {
        QString id;
        QString title;
        QList<TaskItem *> tasks;
    };
    QList<Group> groups;
    if (m_selection.kind() == SidebarItem::Kind::Today) {
        const Calendar calendar = Calendar::current();
        Group overdue { overdueGroupID, tr("Overdue"), {} };
        Group today { u"today"_s, tr("Today"), {} };
        // Each task goes into exactly one group, and appending in turn keeps the sorted order
        // within both.
        for (TaskItem *task : scoped)
            (task->isOverdue(calendar) ? overdue : today).tasks.append(task);
        // An empty group is dropped here, so two groups remain only when there are both overdue
        // and other tasks; with one left, no header is shown.
        for (Group *group : { &overdue, &today }) {
            if (!group->tasks.isEmpty())
                groups.append(*group);
        }
    } else {
        groups.append(Group { u"all"_s, m_scopeTitle, scoped });
    }

    QList<ListRow> rows;
    // The budget counts tasks, not headers, and overdue tasks use it up first. Were it 10, 7
    // overdue and 6 other tasks would show as 7 and 3, with two headers on top of those ten rows.
    qsizetype budget = rowBudget;
    for (const Group &group : std::as_const(groups)) {
        if (budget <= 0)
            break;
        // first() needs a length within the list, hence the smaller of the budget and the group's
        // size.
        const QList<TaskItem *> shown = group.tasks.first(std::min(budget, group.tasks.size()));
        budget -= shown.size();
        if (groups.size() >= 2) {
            const QColor tint = group.id == overdueGroupID ? ThemeManager::destructiveColor() : QColor();
            // The header carries the number of tasks shown under it, which is lower than the
            // group's size when the budget cut it.
            rows.append(ListRow::header(group.id, group.title.toUpper(), tint, int(shown.size()), false));
        }
        for (TaskItem *task : shown)
            rows.append(ListRow::of(task, group.id));
    }
    m_rows.setRows(rows);
    // A task's fields can change while its row stays in place, so the role values are read again
    // as well.
    m_rows.refreshRoles();
    Q_EMIT changed();
}

void TrayTasksController::addRowRoles()
{
    m_rows.addRole<TaskItem>("title", [](const TaskItem &task) { return TextBounds::shown(task.title()); });
    m_rows.addRole<TaskItem>("toggleSymbol", [](const TaskItem &task) {
        return task.isCompleted() ? u"checkmark.circle.fill"_s : u"circle"_s;
    });
    m_rows.addRole<TaskItem>("toggleColor", [this](const TaskItem &task) {
        // Completed is tested before overdue, so a finished task never gets the warning colour on
        // its checkbox; the title's colour follows the same order.
        if (task.isCompleted())
            return m_theme.accentColor();
        if (task.isOverdue())
            return ThemeManager::destructiveColor();
        return task.priority() <= 0 ? m_theme.secondaryTextColor() : m_theme.priorityColor(task.priority());
    });
    m_rows.addRole<TaskItem>("titleColor", [this](const TaskItem &task) {
        if (task.isCompleted())
            return m_theme.secondaryTextColor();
        return task.isOverdue() ? ThemeManager::destructiveColor() : m_theme.textColor();
    });
    m_rows.addRole<TaskItem>("timeText", [](const TaskItem &task) {
        // A due date without a time gives an empty text, not midnight.
        if (!task.dueDate() || !task.hasDueTime())
            return QString();
        return DateHelpers::shortTime(*task.dueDate());
    });
    m_rows.addRole<TaskItem>("timeColor", [this](const TaskItem &task) {
        return task.isOverdue() ? ThemeManager::destructiveColor() : m_theme.secondaryTextColor();
    });
    m_rows.addRole<TaskItem>("toggleName",
                             [](const TaskItem &task) { return TaskCheckboxTexts::accessibleName(task, false); });
    m_rows.addRole<TaskItem>("spokenDescription",
                             [](const TaskItem &task) { return TaskSpokenText::description(task, true); });
}

// Works on the lists of the last refresh, so it is empty until the tab has first been active.
QList<TaskList *> TrayTasksController::userLists() const
{
    QList<TaskList *> lists;
    std::copy_if(m_lists.cbegin(), m_lists.cend(), std::back_inserter(lists),
                 [](const TaskList *list) { return !list->isInbox(); });
    // A stable sort keeps lists with the same sort order in the order they were fetched, so they
    // don't swap places between calls.
    std::stable_sort(lists.begin(), lists.end(),
                     [](const TaskList *a, const TaskList *b) { return a->sortOrder() < b->sortOrder(); });
    return lists;
}

QVariantList TrayTasksController::scopeChoices() const
{
    return MenuChoice::list({
        MenuChoice(tr("Today"), SidebarItem::today().id()).withSymbol(u"sun.max"_s),
        MenuChoice(tr("Next 7 Days"), SidebarItem::next7Days().id()).withSymbol(u"calendar"_s),
        MenuChoice(tr("Inbox"), SidebarItem::inbox().id()).withSymbol(u"tray"_s),
        MenuChoice(tr("All"), SidebarItem::all().id()).withSymbol(u"tray.full"_s),
    });
}

QVariantList TrayTasksController::listChoices() const
{
    QList<MenuChoice> choices;
    // The value is the id of a sidebar item, not the bare list id, because chooseScope() stores it
    // and scopeFromId() has to parse it again.
    for (const TaskList *list : userLists())
        choices.append(MenuChoice(list->name(), SidebarItem::list(list->id()).id()).withSymbol(list->icon()));
    return MenuChoice::list(choices);
}

QString TrayTasksController::overflowText() const
{
    return tr("+%1 more in Quorvale").arg(overflow());
}

QString TrayTasksController::emptyText() const
{
    switch (m_selection.kind()) {
    case SidebarItem::Kind::Today:
        return tr("All clear for today");
    case SidebarItem::Kind::Inbox:
        return tr("Inbox zero");
    default:
        return tr("Nothing here yet");
    }
}

void TrayTasksController::chooseScope(const QString &id)
{
    // The id isn't checked here; scopeFromId() deals with an unusable one when refresh() reads it
    // back.
    m_defaults.setValue(scopeKey.toString(), id);
}

void TrayTasksController::toggle(TaskItem *task)
{
    // The rows aren't touched here; they are rebuilt when the context next publishes changes.
    if (task)
        TaskActions::toggleCompleted(*task, m_context, m_index.dependentTasks(), m_settings.notificationPresentation());
}

void TrayTasksController::open(TaskItem *task)
{
    // Passes on the selection in effect, so after a fallback the main window opens on Today too,
    // not on the list that is gone.
    if (task)
        m_navigation.openTask(m_selection, task->id());
}

void TrayTasksController::openScope()
{
    m_navigation.openScope(m_selection);
}
