/*
 * Names the priority levels for the menu built here and for the quick-add chips, so that both use
 * the same translated words.
 */
#include "app/tasks/prioritychoices.h"

#include "app/menuchoice.h"

using namespace Qt::StringLiterals;

QString PriorityChoices::nameOf(int level)
{
    switch (level) {
    case 3:
        return QCoreApplication::translate("PriorityChoices", "High");
    case 2:
        return QCoreApplication::translate("PriorityChoices", "Medium");
    case 1:
        return QCoreApplication::translate("PriorityChoices", "Low");
    default:
        // Not just 0: a level outside 1 to 3, such as 7, reads as None.
        return QCoreApplication::translate("PriorityChoices", "None");
    }
}

QVariantList PriorityChoices::of(int current)
{
    QList<MenuChoice> choices;
    // A current level outside 0 to 3 marks no entry.
    for (const int level : { 3, 2, 1, 0 }) {
        choices.append(MenuChoice(nameOf(level), level)
                           .withSymbol(level > 0 ? u"flag.fill"_s : u"flag"_s)
                           .markedCurrent(level == current));
    }
    return MenuChoice::list(choices);
}
