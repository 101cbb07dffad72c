/*
 * Turns filter criteria into compact JSON and back. Both directions use the same seven keys, so a
 * key added or renamed in one has to change in the other, and filters already saved without it
 * would no longer read.
 */
#include "core/models/filtercriteria.h"

#include "platform/jsoncoding.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

QByteArray FilterCriteria::toJson() const
{
    return JsonCoding::toCompactBytes({
        { u"text"_s, text },
        { u"listIDs"_s, JsonCoding::toArray(listIDs) },
        { u"tagIDs"_s, JsonCoding::toArray(tagIDs) },
        { u"priorities"_s, JsonCoding::toArray(priorities) },
        { u"dateScope"_s, dateScope },
        { u"includeCompleted"_s, includeCompleted },
        { u"sharing"_s, sharing },
    });
}

std::optional<FilterCriteria> FilterCriteria::fromJson(const QByteArray &json)
{
    const auto object = JsonCoding::parseObject(json);
    if (!object)
        return std::nullopt;
    // The reader gathers failures, so the fields are read in a row and checked once at the end.
    StrictJsonReader reader(*object);
    FilterCriteria criteria;
    criteria.text = reader.string(u"text"_s);
    criteria.listIDs = reader.uuids(u"listIDs"_s);
    criteria.tagIDs = reader.uuids(u"tagIDs"_s);
    criteria.priorities = reader.integers(u"priorities"_s);
    criteria.dateScope = reader.string(u"dateScope"_s);
    criteria.includeCompleted = reader.boolean(u"includeCompleted"_s);
    criteria.sharing = reader.string(u"sharing"_s);
    // Nothing half-read gets out. An object without "sharing" gives std::nullopt, not criteria
    // with the default "all".
    if (!reader.isOk())
        return std::nullopt;
    return criteria;
}
