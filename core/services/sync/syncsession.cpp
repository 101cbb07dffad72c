/*
 * Turns the signed-in account into a JSON object and back, with the same three keys both ways.
 */
#include "core/services/sync/syncsession.h"

#include "platform/jsoncoding.h"
#include "platform/uuidtext.h"

using namespace Qt::StringLiterals;

QJsonObject SyncSession::toJson() const
{
    return { { u"accountID"_s, UuidText::format(accountID) },
             { u"email"_s, email },
             { u"displayName"_s, displayName } };
}

std::optional<SyncSession> SyncSession::fromJson(const QJsonObject &object)
{
    StrictJsonReader reader(object);
    SyncSession session { reader.uuid(u"accountID"_s), reader.string(u"email"_s), reader.string(u"displayName"_s) };
    // Checked once after all three reads, so a session comes back whole or not at all.
    if (!reader.isOk())
        return std::nullopt;
    return session;
}
