/*
 * Fetches the stored task lists by their sort order and turns each into a menu entry for QML. A
 * failed fetch gives an empty menu, not an error.
 */
#include "app/tasks/listchoices.h"

#include "app/menuchoice.h"
#include "core/models/tasklist.h"
#include "core/support/colorhex.h"
#include "platform/store/modelcontext.h"

using namespace Qt::StringLiterals;

QVariantList ListChoices::of(ModelContext &context, const TaskList *current)
{
    FetchDescriptor<TaskList> inOrder;
    inOrder.sortBy = { SortDescriptor<TaskList>::by(&TaskList::sortOrder) };
    QList<MenuChoice> choices;
    for (TaskList *list : context.fetch(inOrder).valueOr({})) {
        // Lists are matched by id; with a null current no entry is marked.
        const bool isCurrent = current && current->id() == list->id();
        choices.append(MenuChoice(list->name(), QVariant::fromValue<QObject *>(list))
                           .withSymbol(isCurrent ? u"checkmark"_s : list->icon())
                           .withColor(ColorHex::color(list->colorHex()))
                           .markedCurrent(isCurrent));
    }
    return MenuChoice::list(choices);
}
