#pragma once

#include "core/services/sync/network/sessionreply.h"
#include "core/services/sync/partnerconnection.h"
#include "core/services/sync/remotechange.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// The REST sync service's message forms: server messages, tokens and session replies.
namespace RestWire {
// The reply's own message for the user: a non-empty text "error" of a JSON object.
[[nodiscard]] std::optional<QString> serverMessage(const QByteArray &body);
// The text of a failure status that carries no message of its own.
[[nodiscard]] QString genericStatusMessage(int status);

// Whether an access token must be renewed before use: it is no three-part token, its payload
// holds no numeric "exp" of a second from 1970 to 9999, or that instant lies less than a minute
// after `now`.
[[nodiscard]] bool isExpiring(QStringView token, const QDateTime &now);

// A user object: "id" must be UUID text; "email" defaults to empty and "display_name" to the e-mail.
[[nodiscard]] std::optional<SyncSession> sessionFromUser(const QJsonObject &user);

// A session reply of the service, read strictly.
using SessionReplyResult = ::SessionReplyResult;
[[nodiscard]] SessionReplyResult parseSessionReply(const QByteArray &body, const QString &fallbackEmail,
                                                   const std::optional<QString> &fallbackName);

// The row id a change is pushed under: the same change always gets the same id.
[[nodiscard]] QUuid deterministicID(const RemoteChange &change);
// The pushed form of a change (without author, which the service sets).
[[nodiscard]] QJsonObject changeRow(const RemoteChange &change);
// A pulled row; none when a required member is missing, of the wrong type or unreadable.
[[nodiscard]] std::optional<RemoteChange> decodeChange(const QJsonObject &row);

// The pairs of a status reply: the "pairs" list, or the older single-partner form.
[[nodiscard]] QList<PartnerConnection> decodePairs(const QByteArray &body);

// A JSON object of texts, compact.
[[nodiscard]] QByteArray textBody(std::initializer_list<std::pair<QString, QString>> members);
} // namespace RestWire
