#pragma once

#include <QList>

class Tag;

// The one order of tags wherever they are listed (sidebar, chips, pickers): by name with case
// ignored, so "errands" comes before "Zeta"; tags of equal names keep their order.
namespace TagOrder {
void sortByName(QList<Tag *> &tags);
[[nodiscard]] QList<Tag *> byName(QList<Tag *> tags);
} // namespace TagOrder
