/*
 * Builds the quadrant controllers from a single fetch and turns the view's row, drop and add
 * actions into edits of the store. The edits leave the quadrants' lists alone: each list follows
 * the store by its own live query, and the count follows through changesPublished, m_recount and
 * recount(). Everything rests on attach(), which runs once, from the constructor that takes
 * collaborators or from classBegin() when QML makes the object; the edits use m_collaborators
 * without checking it.
 */
#include "app/matrix/eisenhowercontroller.h"

#include "app/menuchoice.h"
#include "app/tasks/taskspokentext.h"
#include "app/viewservices.h"
#include "app/window/sectionrefresh.h"
#include "core/models/taskitem.h"
#include "core/services/matrix/eisenhowermatrix.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/tasks/taskactions.h"
#include "core/services/tasks/taskdragpayload.h"
#include "core/services/tasks/taskindex.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

EisenhowerController::EisenhowerController(QObject *parent)
    : QObject(parent)
{
}

EisenhowerController::EisenhowerController(const Collaborators &collaborators, QObject *parent)
    : QObject(parent)
{
    attach(collaborators);
}

EisenhowerController::~EisenhowerController() = default;

void EisenhowerController::classBegin()
{
    const ViewServices &services = ViewServices::of(this);
    attach({ services.context(), services.appState(), services.settings(), services.taskIndex() });
}

void EisenhowerController::attach(const Collaborators &collaborators)
{
    // The copy still holds references, so the context, the settings and the other services must
    // outlive this object.
    m_collaborators = std::make_unique<Collaborators>(collaborators);
    // One pass over the tasks fills the four quadrants and the count.
    const EisenhowerMatrix::Grid grid = EisenhowerMatrix::grid(collaborators.context.fetch<TaskItem>().valueOr({}));
    // The controllers are stored in the order of all(), and quadrant() looks them up by that
    // index, while the menu entries carry int(quadrant). The two numberings must stay the same, or
    // a menu choice would move a task to the wrong quadrant.
    for (const MatrixQuadrant quadrant : MatrixQuadrants::all()) {
        m_quadrants.push_back(std::make_unique<MatrixQuadrantController>(quadrant, collaborators.context,
                                                                         grid.quadrants[size_t(quadrant)]));
    }
    m_count = grid.openCount;
    // The count reads every task: not while the section is hidden.
    m_recount = std::make_unique<SectionRefresh>(collaborators.appState, AppSection::Matrix, [this] { recount(); });
    connect(&collaborators.context, &ModelContext::changesPublished, this, [this](const ModelChanges &changes) {
        if (changes.touches(TaskItem::staticEntityType()))
            m_recount->request();
    });
    // The quadrants and quadrantChoices properties notify through this signal, so it comes after
    // the list is filled.
    Q_EMIT attached();
}

QList<QObject *> EisenhowerController::quadrants() const
{
    QList<QObject *> quadrants;
    for (const auto &quadrant : m_quadrants)
        quadrants.append(quadrant.get());
    return quadrants;
}

MatrixQuadrantController *EisenhowerController::quadrant(int position) const
{
    // A position outside the list gives null, which the callers turn into false or into doing
    // nothing.
    return position >= 0 && position < int(m_quadrants.size()) ? m_quadrants[size_t(position)].get() : nullptr;
}

QString EisenhowerController::countText() const
{
    return tr("%n task(s)", nullptr, int(m_count));
}

QVariantList EisenhowerController::quadrantChoices() const
{
    QList<MenuChoice> choices;
    for (const MatrixQuadrant quadrant : MatrixQuadrants::all())
        choices.append(MenuChoice(MatrixQuadrants::menuLabel(quadrant), int(quadrant))
                           .withSymbol(MatrixQuadrants::emptySymbol(quadrant)));
    return MenuChoice::list(choices);
}

// Counts afresh instead of adjusting the old number, so it doesn't matter how many changes one
// request stands for. A failed count reads as 0, and an unchanged one emits nothing.
void EisenhowerController::recount()
{
    FetchDescriptor<TaskItem> shown;
    shown.predicate = [](const TaskItem &task) { return EisenhowerMatrix::isShown(task); };
    const qsizetype count = m_collaborators->context.fetchCount(shown).valueOr(0);
    if (count == m_count)
        return;
    m_count = count;
    Q_EMIT countChanged();
}

bool EisenhowerController::drop(int position, const QString &dragText)
{
    const MatrixQuadrantController *target = quadrant(position);
    // Decoding serves only as the check that the text names a task; assign() is given the raw text
    // again.
    if (!target || TaskDragPayload::decode(dragText, m_collaborators->context).isEmpty())
        return false;
    EisenhowerMatrix::assign(dragText, target->quadrant(), m_collaborators->context);
    return true;
}

bool EisenhowerController::isInQuadrant(const TaskItem *task, int position) const
{
    const MatrixQuadrantController *target = quadrant(position);
    // Membership is a matter of priority, not of being among the quadrant's rows, so a task that
    // the matrix does not show still matches the quadrant of its priority.
    return task && target && task->priority() == target->priority();
}

void EisenhowerController::moveToQuadrant(TaskItem *task, int position)
{
    if (const MatrixQuadrantController *target = quadrant(position); task && target)
        TaskActions::setPriority(*task, target->priority(), m_collaborators->context);
}

void EisenhowerController::toggleCompleted(TaskItem *task)
{
    if (!task)
        return;
    ModelContext &context = m_collaborators->context;
    // Read before the toggle, which changes the very state it is compared with.
    const bool wasCompleted = task->isCompleted();
    TaskActions::toggleCompleted(*task, context, m_collaborators->taskIndex.dependentTasks(),
                                 m_collaborators->settings.notificationPresentation());
    // Only a step from open to completed is spoken: reopening stops at the first test, and a task
    // that the toggle leaves open stops at the second.
    if (wasCompleted || !task->isCompleted())
        return;
    // Emptied first, so that the same title completed twice is said twice.
    m_spokenChange.clear();
    Q_EMIT spokenChangeChanged();
    m_spokenChange = TaskSpokenText::completed(*task);
    Q_EMIT spokenChangeChanged();
}

void EisenhowerController::moveToTrash(TaskItem *task)
{
    if (task)
        TaskActions::moveToTrash(*task, m_collaborators->context);
}

void EisenhowerController::openDetails(TaskItem *task)
{
    if (!task)
        return;
    AppState &appState = m_collaborators->appState;
    // The task and the list are chosen before the section changes, so whatever reacts to the new
    // section finds both in place.
    appState.setSelectedTaskID(task->id());
    appState.setSidebarSelection(SidebarItem::all());
    appState.setSection(AppSection::Tasks);
}

bool EisenhowerController::add(int position, const QString &line)
{
    const MatrixQuadrantController *target = quadrant(position);
    // The sort order is worked out from the rows the quadrant holds at this moment.
    return target && EisenhowerMatrix::add(line, target->quadrant(), target->nextSortOrder(), m_collaborators->context);
}
