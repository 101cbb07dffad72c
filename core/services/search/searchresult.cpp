/*
 * Builds a result's text id from a prefix for its kind and a key, so equal keys of different kinds
 * stay apart.
 */
#include "core/services/search/searchresult.h"

#include "platform/store/persistentmodel.h"
#include "platform/uuidtext.h"

using namespace Qt::StringLiterals;

namespace {
QString searchKindPrefix(SearchResultKind kind)
{
    switch (kind) {
    case SearchResultKind::Task:
        return u"task-"_s;
    case SearchResultKind::Event:
        return u"event-"_s;
    case SearchResultKind::Habit:
        return u"habit-"_s;
    case SearchResultKind::Filter:
        return u"filter-"_s;
    case SearchResultKind::Subject:
        return u"subject-"_s;
    case SearchResultKind::Template:
        return u"template-"_s;
    case SearchResultKind::List:
        return u"list-"_s;
    case SearchResultKind::Tag:
        return u"tag-"_s;
    }
    // Reached only by a value outside the enum.
    return {};
}
} // namespace

QString SearchResult::id() const
{
    if (kind == SearchResultKind::Subject)
        return searchKindPrefix(kind) + subjectName.toLower();
    // Without a record the id is the bare prefix, so such results of one kind share it.
    return searchKindPrefix(kind) + (record ? UuidText::format(record->id()) : QString());
}
