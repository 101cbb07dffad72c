#pragma once

#include "core/services/sync/network/sessionreply.h"
#include "core/services/sync/remotechange.h"
#include "core/services/sync/syncsession.h"

#include <QByteArray>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>
#include <optional>

// The hosted database project's message forms: server messages, session replies, addresses and
// the realtime socket's frames.
namespace HostedWire {
// The first non-empty text of "error_description", "msg", "message", "error", "hint", "details".
[[nodiscard]] std::optional<QString> serverMessage(const QByteArray &body);

// The project address with its path replaced by "/" + `path` and its query by `query`.
[[nodiscard]] QUrl url(const QUrl &base, const QString &path, const QList<std::pair<QString, QString>> &query = {});

// A session reply of the authentication service, read strictly.
[[nodiscard]] SessionReplyResult parseSessionReply(const QByteArray &body, const QString &fallbackEmail,
                                                   const std::optional<QString> &fallbackName);
// A user object at the top level of the body; no tokens.
[[nodiscard]] std::optional<SyncSession> parseUser(const QByteArray &body);

// A change as a row of the change table, with a new random row id. The edit time rides in the
// payload object under "clientUpdatedAt": the table has no column for it and the project stamps
// "updated_at" itself, yet installations must weigh edits by when they were made.
[[nodiscard]] QJsonObject changeRow(const RemoteChange &change, const SyncSession &session);
// The change of a received row, its edit time taken back out of the payload; none when the row
// does not decode.
[[nodiscard]] std::optional<RemoteChange> decodeChange(const QJsonObject &row);

// wss (or ws for an http project) at "/realtime/v1/websocket" with the key and protocol version.
[[nodiscard]] QUrl socketUrl(const QUrl &base, const QString &apiKey);
[[nodiscard]] QByteArray joinMessage(const QString &accessToken, int ref);
[[nodiscard]] QByteArray heartbeatMessage(int ref);
// Whether a received frame announces a change of the change table.
[[nodiscard]] bool isDataChangeFrame(const QByteArray &frame);
} // namespace HostedWire
