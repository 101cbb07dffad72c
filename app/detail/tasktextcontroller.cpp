/*
 * Writes typed titles and notes to the shown task. Both go through one edit method, which takes
 * the text already bounded, along with the getter and setter of its field.
 */
#include "app/detail/tasktextcontroller.h"

#include "core/models/taskitem.h"
#include "platform/clock.h"
#include "platform/store/recordedit.h"
#include "platform/textbounds.h"

TaskTextController::TaskTextController(ModelContext &context, QObject *parent)
    : TaskSection(context, parent)
{
}

void TaskTextController::editTitle(const QString &typed)
{
    edit(TextBounds::name(typed), &TaskItem::title, &TaskItem::setTitle);
}

void TaskTextController::editNotes(const QString &typed)
{
    edit(TextBounds::note(typed), &TaskItem::notes, &TaskItem::setNotes);
}

void TaskTextController::edit(const QString &text, QString (TaskItem::*field)() const,
                              void (TaskItem::*setField)(const QString &))
{
    // Compares the bounded text, so typing past the limit that leaves the stored text the same
    // does not stamp the task.
    if (!task() || (task()->*field)() == text)
        return;
    // Lives until the end of the method, so it spans both the field and the time stamp.
    const RecordEdit edit(*task());
    (task()->*setField)(text);
    task()->setModifiedAt(Clock::now());
}

QString TaskTextController::shownTitle(const QString &title)
{
    return TextBounds::name(title);
}
