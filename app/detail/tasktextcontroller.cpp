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
    const QString title = TextBounds::name(typed);
    if (!task() || task()->title() == title)
        return;
    const RecordEdit edit(*task());
    task()->setTitle(title);
    task()->setModifiedAt(Clock::now());
}

void TaskTextController::editNotes(const QString &typed)
{
    const QString notes = TextBounds::note(typed);
    if (!task() || task()->notes() == notes)
        return;
    const RecordEdit edit(*task());
    task()->setNotes(notes);
    task()->setModifiedAt(Clock::now());
}

QString TaskTextController::shownTitle(const QString &title)
{
    return TextBounds::name(title);
}
