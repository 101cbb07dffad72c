#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// Which servers may receive the user's tokens, and under which keychain names those tokens live.
namespace ServerAddress {
// The address trimmed of white space and line breaks, when it names a host over https, or over
// plain http on a loopback address; none otherwise.
[[nodiscard]] std::optional<QUrl> acceptable(QStringView text);

[[nodiscard]] bool isLoopback(const QUrl &url);

// What the user reads when an address they gave is refused by acceptable().
[[nodiscard]] QString refusal();

// The keychain account of a token for one server: the token's name, "@" and the server's origin
// (scheme, host and port), so a token is only ever read back for the server that issued it.
[[nodiscard]] QString keychainAccount(QStringView tokenName, const QUrl &server);
} // namespace ServerAddress
