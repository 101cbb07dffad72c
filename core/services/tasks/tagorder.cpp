/*
 * Sorts tags with a collator, so names follow the locale's alphabet rather than their character
 * codes.
 */
#include "core/services/tasks/tagorder.h"

#include "core/models/tag.h"

#include <QCollator>
#include <algorithm>

void TagOrder::sortByName(QList<Tag *> &tags)
{
    if (tags.size() < 2)
        return;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(tags.begin(), tags.end(),
                     [&collator](const Tag *a, const Tag *b) { return collator.compare(a->name(), b->name()) < 0; });
}

QList<Tag *> TagOrder::byName(QList<Tag *> tags)
{
    // The list was passed by value, so the caller's own keeps its order.
    sortByName(tags);
    return tags;
}
