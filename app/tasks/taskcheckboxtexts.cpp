#include "app/tasks/taskcheckboxtexts.h"

QString TaskCheckboxTexts::help(bool completed, bool wontDo, bool blocked)
{
    if (completed)
        return wontDo ? tr("Won't do. Mark incomplete") : tr("Mark incomplete");
    return blocked ? tr("Blocked by other tasks") : tr("Complete");
}

QString TaskCheckboxTexts::accessibleName(bool completed, bool blocked)
{
    if (completed)
        return tr("Mark incomplete");
    return blocked ? tr("Blocked task checkbox") : tr("Complete task");
}
