/*
 * Fills the task, project and subject menus from the store and passes the user's choices to the
 * focus engine, which holds the links. A menu entry carries its record's id as text; linkTask()
 * and linkProject() parse it, look the record up and give the engine its id together with its
 * title or name. Labels and flags are read back from the engine, so no copy is kept here. Signals
 * from the engine and from the store watch both go out as changed(), on which QML reads everything
 * again.
 */
#include "app/focus/grovelinkscontroller.h"

#include "app/menuchoice.h"
#include "app/viewservices.h"
#include "core/models/focussession.h"
#include "core/models/sidebaritem.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/focus/focusengine.h"
#include "core/services/focus/forestcatalog.h"
#include "core/services/focus/groverewarder.h"
#include "core/services/tasks/taskqueries.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {
constexpr qsizetype taskLimit = 30;
} // namespace

GroveLinksController::GroveLinksController(QObject *parent)
    : QObject(parent)
{
}

GroveLinksController::GroveLinksController(ModelContext &context, FocusEngine &engine, GroveRewarder &rewarder,
                                           QObject *parent)
    : QObject(parent)
{
    attach(context, engine, rewarder);
}

void GroveLinksController::classBegin()
{
    const ViewServices &services = ViewServices::of(this);
    attach(services.context(), services.focusEngine(), services.groveRewarder());
}

void GroveLinksController::attach(ModelContext &context, FocusEngine &engine, GroveRewarder &rewarder)
{
    m_context = &context;
    m_engine = &engine;
    m_rewarder = &rewarder;
    // These are the types that tasks(), projects() and recentSubjects() fetch; a menu built from
    // another type would need it added here.
    m_store.watch(context, rewarder,
                  { &TaskItem::staticEntityType(), &TaskList::staticEntityType(), &FocusSession::staticEntityType() });
    connect(m_engine, &FocusEngine::linksChanged, this, &GroveLinksController::changed);
    connect(&m_store, &GroveStoreWatch::changed, this, &GroveLinksController::changed);
}

QVariantList GroveLinksController::tasks() const
{
    // A failed fetch counts as no tasks and leaves the menu empty.
    const QList<TaskItem *> all = m_context->fetch<TaskItem>().valueOr({});
    QList<TaskItem *> candidates;
    QSet<QUuid> taken;
    for (const SidebarItem &selection : { SidebarItem::today(), SidebarItem::inbox() }) {
        for (TaskItem *task : TaskQueries::tasks(selection, all, {}, std::nullopt)) {
            // A task can be both due today and in the Inbox; the set lets it in once.
            if (!taken.contains(task->id())) {
                taken.insert(task->id());
                candidates.append(task);
            }
        }
    }
    // Sorting the merged list before the cut makes the limit drop the last tasks in sort order,
    // rather than simply the Inbox ones. A linked task beyond the limit is not listed, so no entry
    // is then marked current.
    candidates = TaskQueries::defaultSort(candidates);
    QList<MenuChoice> items;
    for (const TaskItem *task : candidates.mid(0, taskLimit))
        items.append(MenuChoice(task->title(), UuidText::format(task->id()))
                         .markedCurrent(m_engine->linkedTaskID() == task->id()));
    return MenuChoice::list(items);
}

QString GroveLinksController::taskLabel() const
{
    return m_engine->linkedTaskTitle().isEmpty() ? tr("Focus on…") : m_engine->linkedTaskTitle();
}

bool GroveLinksController::hasTaskLink() const
{
    return !m_engine->linkedTaskTitle().isEmpty();
}

bool GroveLinksController::canClearTask() const
{
    // Wider than hasTaskLink(): a linked task with an empty title shows the placeholder label but
    // can still be cleared.
    return m_engine->linkedTaskID() || !m_engine->linkedTaskTitle().isEmpty();
}

QVariantList GroveLinksController::projects() const
{
    FetchDescriptor<TaskList> fetch;
    fetch.predicate = [](const TaskList &list) { return !list.isInbox(); };
    fetch.sortBy = { SortDescriptor<TaskList>::by(&TaskList::sortOrder) };
    QList<MenuChoice> items;
    for (const TaskList *list : m_context->fetch(fetch).valueOr({}))
        items.append(MenuChoice(list->name(), UuidText::format(list->id()))
                         .markedCurrent(m_engine->linkedListID() == list->id()));
    return MenuChoice::list(items);
}

QString GroveLinksController::projectLabel() const
{
    return m_engine->linkedListName().isEmpty() ? tr("Project") : m_engine->linkedListName();
}

bool GroveLinksController::hasProjectLink() const
{
    return !m_engine->linkedListName().isEmpty();
}

bool GroveLinksController::canClearProject() const
{
    // Goes by the id, so a linked list with an empty name can be cleared as well.
    return m_engine->linkedListID().has_value();
}

QString GroveLinksController::subject() const
{
    return m_engine->subjectName();
}

void GroveLinksController::setSubject(const QString &subject)
{
    // changed() is not emitted here but left to the engine's linksChanged.
    m_engine->setSubjectName(subject);
}

QStringList GroveLinksController::recentSubjects() const
{
    return ForestCatalog::recentSubjects(m_context->fetch<FocusSession>().valueOr({}), 8);
}

void GroveLinksController::linkTask(const QString &taskID)
{
    const std::optional<QUuid> id = UuidText::parse(taskID);
    // Text that is no id and an id with no record both end as null, and the call then does
    // nothing.
    const TaskItem *task = id ? m_context->find<TaskItem>(*id) : nullptr;
    if (!task)
        return;
    m_engine->setLinkedTask(task->id(), task->title());
    // For a task in the Inbox or in no list, this method makes no change to the project link.
    if (const TaskList *list = task->list(); list && !list->isInbox())
        m_engine->setLinkedList(list->id(), list->name());
}

void GroveLinksController::clearTask()
{
    // Id and title go together, because canClearTask() stays true while either is set.
    m_engine->setLinkedTask(std::nullopt, QString());
}

void GroveLinksController::linkProject(const QString &listID)
{
    const std::optional<QUuid> id = UuidText::parse(listID);
    const TaskList *list = id ? m_context->find<TaskList>(*id) : nullptr;
    if (list)
        m_engine->setLinkedList(list->id(), list->name());
}

void GroveLinksController::clearProject()
{
    // The empty name resets projectLabel() and hasProjectLink(), the missing id canClearProject().
    m_engine->setLinkedList(std::nullopt, QString());
}
