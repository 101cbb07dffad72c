/*
 * Converts a focus session to compact JSON and back. Both directions spell out the same keys by
 * hand, so a renamed or added field must change in both, and a new required key makes previously
 * saved text unreadable.
 */
#include "core/services/focus/inflightsession.h"

#include "platform/jsoncoding.h"
#include "platform/uuidtext.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

QByteArray InFlightSession::toJson() const
{
    // These nine keys are written even when their text is empty, because fromJson reads them as
    // required.
    QJsonObject object {
        { u"startedAt"_s, JsonCoding::toReferenceSeconds(startedAt) },
        { u"endDate"_s, JsonCoding::toReferenceSeconds(endDate) },
        { u"modeRaw"_s, modeRaw },
        { u"totalSeconds"_s, totalSeconds },
        { u"pausedSeconds"_s, pausedSeconds },
        { u"linkedTaskTitle"_s, linkedTaskTitle },
        { u"subjectName"_s, subjectName },
        { u"linkedListName"_s, linkedListName },
        { u"plantID"_s, plantID },
    };
    // An absent optional is left out rather than written as null, so the presence of this key is
    // what marks a paused session.
    if (pauseStartedAt)
        object.insert(u"pauseStartedAt"_s, JsonCoding::toReferenceSeconds(*pauseStartedAt));
    if (linkedTaskID)
        object.insert(u"linkedTaskID"_s, UuidText::format(*linkedTaskID));
    if (linkedListID)
        object.insert(u"linkedListID"_s, UuidText::format(*linkedListID));
    return JsonCoding::toCompactBytes(object);
}

std::optional<InFlightSession> InFlightSession::fromJson(const QByteArray &bytes)
{
    const std::optional<QJsonObject> object = JsonCoding::parseObject(bytes);
    if (!object)
        return std::nullopt;
    // The reader is asked for every field first and its state is checked once at the end, so a
    // partly filled session is dropped, not returned.
    StrictJsonReader reader(*object);
    InFlightSession session;
    session.startedAt = reader.date(u"startedAt"_s);
    session.endDate = reader.date(u"endDate"_s);
    session.modeRaw = reader.string(u"modeRaw"_s);
    session.totalSeconds = reader.integer(u"totalSeconds"_s);
    session.pausedSeconds = reader.integer(u"pausedSeconds"_s);
    session.pauseStartedAt = reader.optionalDate(u"pauseStartedAt"_s);
    session.linkedTaskID = reader.optionalUuid(u"linkedTaskID"_s);
    session.linkedTaskTitle = reader.string(u"linkedTaskTitle"_s);
    session.subjectName = reader.string(u"subjectName"_s);
    session.linkedListID = reader.optionalUuid(u"linkedListID"_s);
    session.linkedListName = reader.string(u"linkedListName"_s);
    session.plantID = reader.string(u"plantID"_s);
    if (!reader.isOk())
        return std::nullopt;
    return session;
}
