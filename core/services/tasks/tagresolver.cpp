/*
 * Goes through the typed names once and gives each distinct one an existing tag or a newly
 * inserted one.
 */
#include "core/services/tasks/tagresolver.h"

#include "core/models/tag.h"
#include "core/support/theme/pickerpalette.h"
#include "platform/store/modelcontext.h"

#include <QSet>

QList<Tag *> TagResolver::resolve(const QStringList &names, const QList<Tag *> &existing, ModelContext &context)
{
    // Holds lowercased names, so "Home" and "home" give one tag; a new tag keeps the spelling that
    // came first.
    QSet<QString> seen;
    QList<Tag *> candidates = existing;
    qsizetype created = 0;
    QList<Tag *> result;
    for (const QString &name : names) {
        const QString folded = name.toLower();
        if (seen.contains(folded))
            continue;
        seen.insert(folded);
        const auto found = std::find_if(candidates.cbegin(), candidates.cend(), [&name](const Tag *tag) {
            return tag->name().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found != candidates.cend()) {
            result.append(*found);
            continue;
        }
        // With 4 existing tags, the first new one takes colour index 4 and the next 5.
        Tag *tag = context.insert(new Tag(name, PickerPalette::colorAt(existing.size() + created)));
        ++created;
        candidates.append(tag);
        result.append(tag);
    }
    return result;
}
