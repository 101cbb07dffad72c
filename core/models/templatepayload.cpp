/*
 * Encodes a template's recipe as a compact JSON object and decodes it again. The two functions
 * share their key names, so a key renamed in one must be renamed in the other, and bytes stored
 * under the old name would no longer supply it.
 */
#include "core/models/templatepayload.h"

#include "platform/jsoncoding.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

std::optional<QByteArray> TemplatePayload::toJson() const
{
    const auto isFinite = [](double offset) { return std::isfinite(offset); };
    // An empty list passes, so a recipe without reminders is encoded. Offsets of 0 and 300 pass
    // too, while a single NaN or infinity rejects the whole payload.
    if (!std::all_of(reminderOffsets.cbegin(), reminderOffsets.cend(), isFinite))
        return std::nullopt;
    QJsonObject object {
        { u"title"_s, title },
        { u"notes"_s, notes },
        { u"priority"_s, priority },
        { u"tagNames"_s, JsonCoding::toArray(tagNames) },
        { u"subtaskTitles"_s, JsonCoding::toArray(subtaskTitles) },
        { u"hasDueTime"_s, hasDueTime },
        { u"reminderOffsets"_s, JsonCoding::toArray(reminderOffsets) },
    };
    if (durationMinutes)
        object.insert(u"durationMinutes"_s, *durationMinutes);
    // Tests for presence, not for a non-zero value: 0 means due on the day of use and must be
    // written.
    if (dueInDays)
        object.insert(u"dueInDays"_s, *dueInDays);
    if (dueTimeMinutes)
        object.insert(u"dueTimeMinutes"_s, *dueTimeMinutes);
    return JsonCoding::toCompactBytes(object);
}

std::optional<TemplatePayload> TemplatePayload::fromJson(const QByteArray &json)
{
    const auto object = JsonCoding::parseObject(json);
    if (!object)
        return std::nullopt;
    // The reader keeps track of failure itself, so the fields are read in a row and checked once
    // at the end. One bad field discards the whole payload, never leaving it half filled.
    StrictJsonReader reader(*object);
    TemplatePayload payload;
    payload.title = reader.string(u"title"_s);
    payload.notes = reader.string(u"notes"_s);
    payload.priority = reader.integer(u"priority"_s);
    payload.tagNames = reader.strings(u"tagNames"_s);
    payload.subtaskTitles = reader.strings(u"subtaskTitles"_s);
    payload.durationMinutes = reader.optionalInteger(u"durationMinutes"_s);
    payload.dueInDays = reader.optionalInteger(u"dueInDays"_s);
    payload.hasDueTime = reader.boolean(u"hasDueTime"_s);
    payload.dueTimeMinutes = reader.optionalInteger(u"dueTimeMinutes"_s);
    payload.reminderOffsets = reader.numbers(u"reminderOffsets"_s);
    if (!reader.isOk())
        return std::nullopt;
    return payload;
}
