#pragma once

#include <QList>
#include <QStringList>

class ModelContext;
class Tag;

// Turns the tag names a user typed into tags: a name reuses the first tag whose name matches it
// regardless of case, and a new one is made in the next colour of the picker palette.
namespace TagResolver {
// One tag per distinct name, in the order the names first occur. New tags are inserted and
// queued for sync; the caller saves.
[[nodiscard]] QList<Tag *> resolve(const QStringList &names, const QList<Tag *> &existing, ModelContext &context);
} // namespace TagResolver
