#include "listchoices.h"

#include "colorhex.h"
#include "menuchoice.h"
#include "modelcontext.h"
#include "tasklist.h"

using namespace Qt::StringLiterals;

QVariantList ListChoices::of(ModelContext &context, const TaskList *current)
{
    FetchDescriptor<TaskList> inOrder;
    inOrder.sortBy = { SortDescriptor<TaskList>::by(&TaskList::sortOrder) };
    QList<MenuChoice> choices;
    for (TaskList *list : context.fetch(inOrder).valueOr({})) {
        const bool isCurrent = current && current->id() == list->id();
        choices.append({ .label = list->name(),
                         .symbol = isCurrent ? u"checkmark"_s : list->icon(),
                         .color = ColorHex::color(list->colorHex()),
                         .isCurrent = isCurrent,
                         .value = QVariant::fromValue<QObject *>(list) });
    }
    return MenuChoice::list(choices);
}
