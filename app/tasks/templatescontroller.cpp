#include "app/tasks/templatescontroller.h"

#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/services/shell/appstate.h"
#include "core/services/tasks/tasksortorder.h"
#include "core/services/tasks/tasktemplatebuilder.h"
#include "core/services/tasks/tasktemplates.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

using namespace Qt::StringLiterals;

TemplatesController::TemplatesController(ModelContext &context, AppState &appState, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_appState(appState)
{
    connect(&context, &ModelContext::changesPublished, this, [this](const ModelChanges &changes) {
        if (changes.touches(TaskTemplate::staticEntityType()))
            Q_EMIT templatesChanged();
        if (changes.touches(TaskItem::staticEntityType()))
            Q_EMIT selectionChanged();
    });
    connect(&appState, &AppState::selectedTaskIDChanged, this, &TemplatesController::selectionChanged);
}

QList<TaskTemplate *> TemplatesController::ordered() const
{
    FetchDescriptor<TaskTemplate> fetch;
    fetch.sortBy = { SortDescriptor<TaskTemplate>::by(&TaskTemplate::sortOrder) };
    return m_context.fetch(fetch).valueOr({});
}

QList<QObject *> TemplatesController::templates() const
{
    const QList<TaskTemplate *> templates = ordered();
    return { templates.cbegin(), templates.cend() };
}

TaskItem *TemplatesController::selectedTask() const
{
    const auto id = m_appState.selectedTaskID();
    return id ? m_context.find<TaskItem>(*id) : nullptr;
}

QString TemplatesController::selectedTitle() const
{
    const TaskItem *task = selectedTask();
    return task ? task->title() : QString();
}

bool TemplatesController::canSaveAs(const QString &name) const
{
    return canSaveSelected() && !name.trimmed().isEmpty();
}

bool TemplatesController::saveSelected(const QString &name)
{
    const TaskItem *task = selectedTask();
    return task && TaskTemplates::saveAsTemplate(*task, name, m_context);
}

void TemplatesController::instantiate(TaskTemplate *tmpl)
{
    if (!tmpl)
        return;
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
    const double top = TaskSortOrder::aboveAll(m_context.fetch<TaskItem>().valueOr({}));
    TaskItem *made = TaskTemplateBuilder::instantiate(*tmpl, m_context, m_context.fetch<Tag>().valueOr({}), list, top);
    m_appState.setSelectedTaskID(made->id());
}

void TemplatesController::rename(TaskTemplate *tmpl, const QString &name)
{
    if (tmpl)
        TaskTemplates::rename(*tmpl, name, m_context);
}

void TemplatesController::move(int from, int to)
{
    TaskTemplates::move(ordered(), from, to, m_context);
}

void TemplatesController::remove(TaskTemplate *tmpl)
{
    if (tmpl)
        TaskTemplates::remove(*tmpl, m_context);
}

QString TemplatesController::dueText(const TaskTemplate *tmpl)
{
    const auto days = tmpl ? tmpl->payload().dueInDays : std::nullopt;
    if (!days)
        return {};
    return *days == 0 ? tr("due same day") : tr("due +%1d").arg(*days);
}
