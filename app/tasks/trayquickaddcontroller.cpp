/*
 * Turns a typed line into a stored task and confirms it for a moment through the field's
 * placeholder. submit() parses the line, picks the list and creates the task, then empties the
 * text and raises m_justAdded, which a timer lowers again. The setters return early on an
 * unchanged value, so their signals always mean a real change.
 */
#include "app/tasks/trayquickaddcontroller.h"

#include "core/services/capture/quickaddtask.h"

using namespace Qt::StringLiterals;

TrayQuickAddController::TrayQuickAddController(ModelContext &context, TaskIndex &index, const SettingsStore &settings,
                                               TimerSource &timers, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_index(index)
    , m_settings(settings)
    , m_confirmationTimer(timers.createTimer(Qt::PreciseTimer))
{
    // Once it has fired, a single-shot timer is inactive, which lets flashAdded() start it again
    // for a later task.
    m_confirmationTimer->setSingleShot(true);
    m_confirmationTimer->setInterval(confirmation);
    connect(m_confirmationTimer.get(), &Timer::timeout, this, [this] { setJustAdded(false); });
}

void TrayQuickAddController::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

QString TrayQuickAddController::placeholder() const
{
    if (!m_justAdded)
        return tr("Add a task…");
    return m_titleCut ? tr("Added to Inbox, its title shortened") : tr("Added to Inbox");
}

TaskItem *TrayQuickAddController::submit()
{
    const ParsedQuickAdd parsed = QuickAddTask::parse(m_text, {}, m_context);
    const QString title = QuickAddTask::titleOf(parsed, m_text);
    if (title.isEmpty())
        return nullptr;
    // Without a list name, or when the lookup gives null, the placement below falls back to the
    // Inbox.
    TaskList *list =
        parsed.listName && !parsed.listName->isEmpty() ? QuickAddTask::listNamed(*parsed.listName, m_context) : nullptr;
    const QuickAddTask::Placement placement { list ? list : QuickAddTask::inbox(m_context), parsed.dueDate,
                                              parsed.hasDueTime };
    TaskItem *task = QuickAddTask::create(title, parsed, placement, m_settings, m_context, m_index);
    // Has to come before clear(), which empties the m_text it reads.
    m_titleCut = QuickAddTask::cutsTitle(parsed, m_text);
    clear();
    flashAdded();
    return task;
}

void TrayQuickAddController::clear()
{
    setText(QString());
}

// With the 900 ms interval, a task added 600 ms after the first keeps the confirmation up for only
// 300 ms more.
void TrayQuickAddController::flashAdded()
{
    setJustAdded(true);
    // The first confirmation ends on time; a task added meanwhile does not push it back.
    if (!m_confirmationTimer->isActive())
        m_confirmationTimer->start();
}

void TrayQuickAddController::setJustAdded(bool justAdded)
{
    if (m_justAdded == justAdded)
        return;
    m_justAdded = justAdded;
    Q_EMIT justAddedChanged();
}
