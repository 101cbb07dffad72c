/*
 * Works out how large a payload is once written in the servers' spacing, and picks a short name
 * for its record. Measuring writes the parsed payload again as compact JSON and adds the spaces
 * counted through the whole tree; naming looks only at the top-level members.
 */
#include "core/services/sync/syncrowbound.h"

#include "platform/textbounds.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {
// The spaces PostgreSQL writes after the colons and commas of a value.
qint64 separatorSpaces(const QJsonValue &value)
{
    qint64 spaces = 0;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        // An object of n members has n colons and n - 1 commas: {"a":1,"b":[2,3]} gives 3 here and
        // 1 for the inner array, 4 in all.
        spaces += 2 * object.size() - (object.isEmpty() ? 0 : 1);
        for (const auto &member : object)
            spaces += separatorSpaces(member);
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        spaces += array.isEmpty() ? 0 : array.size() - 1;
        for (const auto &element : array)
            spaces += separatorSpaces(element);
    }
    return spaces;
}

constexpr qsizetype shownNameLength = 60;
} // namespace

qint64 SyncRowBound::measured(const QByteArray &payload)
{
    const QJsonDocument document = QJsonDocument::fromJson(payload);
    // Text that does not parse still gets a size, its raw byte count.
    if (document.isNull())
        return payload.size();
    const QJsonValue value = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    return document.toJson(QJsonDocument::Compact).size() + separatorSpaces(value);
}

QString SyncRowBound::recordName(const QByteArray &payload)
{
    const QJsonObject object = QJsonDocument::fromJson(payload).object();
    // The order matters: the first member that is not blank gives the name.
    for (const QString &member : { u"title"_s, u"name"_s, u"text"_s }) {
        const QString name = object.value(member).toString().simplified();
        if (!name.isEmpty())
            return name.size() > shownNameLength ? TextBounds::cut(name, shownNameLength) + u"…"_s : name;
    }
    return {};
}
