/*
 * Offers the saved templates as a live model and passes the commands on them to the template
 * services. The model and ordered() share one query, so a row in the view and a position in the
 * list mean the same template. The selected task is not stored here but looked up through AppState
 * on each call, and selectionChanged() tells the view when to ask again.
 */
#include "app/tasks/templatescontroller.h"

#include "app/models/livequerymodel.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/services/shell/appstate.h"
#include "core/services/tasks/taskindex.h"
#include "core/services/tasks/tasktemplatebuilder.h"
#include "core/services/tasks/tasktemplates.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

using namespace Qt::StringLiterals;

namespace {
// Shared by the live model and ordered(); a different order in one of them would make move() act
// on the wrong template.
FetchDescriptor<TaskTemplate> templatesInUsersOrder()
{
    FetchDescriptor<TaskTemplate> fetch;
    fetch.sortBy = { SortDescriptor<TaskTemplate>::by(&TaskTemplate::sortOrder) };
    return fetch;
}
} // namespace

TemplatesController::TemplatesController(ModelContext &context, TaskIndex &index, AppState &appState, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_index(index)
    , m_appState(appState)
    , m_templates(new LiveQueryModel(context, LiveQuery::of(templatesInUsersOrder()), this))
{
    m_templates->addPropertyRole("name", "name");
    m_templates->addPropertyRole("icon", "icon");
    m_templates->addRole<TaskTemplate>("dueText", [](const TaskTemplate &tmpl) { return dueText(tmpl); },
                                       { "payloadData" });
    // A change to any task is announced, not just to the selected one, since the selected task's
    // title may have changed or the task may be gone.
    connect(&context, &ModelContext::changesPublished, this, [this](const ModelChanges &changes) {
        if (changes.touches(TaskItem::staticEntityType()))
            Q_EMIT selectionChanged();
    });
    connect(&appState, &AppState::selectedTaskIDChanged, this, &TemplatesController::selectionChanged);
}

QList<TaskTemplate *> TemplatesController::ordered() const
{
    // A failed fetch reads as an empty list.
    return m_context.fetch(templatesInUsersOrder()).valueOr({});
}

TaskItem *TemplatesController::selectedTask() const
{
    const auto id = m_appState.selectedTaskID();
    // The id may be set while no such task is found; callers see null in both cases and treat it
    // as no selection.
    return id ? m_context.find<TaskItem>(*id) : nullptr;
}

QString TemplatesController::selectedTitle() const
{
    const TaskItem *task = selectedTask();
    return task ? task->title() : QString();
}

bool TemplatesController::canSaveAs(const QString &name) const
{
    // A name of nothing but spaces is refused.
    return canSaveSelected() && !name.trimmed().isEmpty();
}

bool TemplatesController::saveSelected(const QString &name)
{
    // Returns false when no task is selected, otherwise what saveAsTemplate() reports.
    const TaskItem *task = selectedTask();
    return task && TaskTemplates::saveAsTemplate(*task, name, m_context);
}

void TemplatesController::instantiate(TaskTemplate *tmpl)
{
    if (!tmpl)
        return;
    // The target is the list selected in the sidebar. Any other selection, or a list that is not
    // found, falls back to the first inbox, and without an inbox the builder gets null.
    TaskList *list = nullptr;
    const SidebarItem selection = m_appState.sidebarSelection();
    if (selection.kind() == SidebarItem::Kind::List)
        list = m_context.find<TaskList>(selection.recordID().value_or(QUuid()));
    if (!list) {
        FetchDescriptor<TaskList> inbox;
        inbox.predicate = [](const TaskList &l) { return l.isInbox(); };
        const QList<TaskList *> inboxes = m_context.fetch(inbox).valueOr({});
        list = inboxes.isEmpty() ? nullptr : inboxes.first();
    }
    // Read before the task is made, so the value comes from the tasks already there.
    const double top = m_index.aboveAll();
    TaskItem *made = TaskTemplateBuilder::instantiate(*tmpl, m_context, m_context.fetch<Tag>().valueOr({}), list, top);
    // This also leads to selectionChanged() through the connection made in the constructor.
    m_appState.setSelectedTaskID(made->id());
}

void TemplatesController::rename(TaskTemplate *tmpl, const QString &name)
{
    if (tmpl)
        TaskTemplates::rename(*tmpl, name, m_context);
}

void TemplatesController::move(int from, int to)
{
    // Both numbers are positions in the list as fetched at this moment.
    TaskTemplates::move(ordered(), from, to, m_context);
}

void TemplatesController::remove(TaskTemplate *tmpl)
{
    if (tmpl)
        TaskTemplates::remove(*tmpl, m_context);
}

QString TemplatesController::dueText(const TaskTemplate &tmpl)
{
    const auto days = tmpl.payload().dueInDays;
    if (!days)
        return {};
    // 0 days gives "due same day" and 3 gives "due +3d"; a template without a due offset has
    // returned an empty text above.
    return *days == 0 ? tr("due same day") : tr("due +%1d").arg(*days);
}
