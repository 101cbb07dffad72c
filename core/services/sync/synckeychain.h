#pragma once

#include <QString>
#include <QUrl>

// How sync tokens are kept in the keychain, one item per token. An account name includes the
// server the token belongs to, so a token never reaches another host.
namespace SyncKeychain {
// The keychain service every sync token is stored under.
inline constexpr QStringView service = u"com.dorvinhalt.quorvale.sync";

// The service of a run's tokens: the one above, or for a run whose data folder QUORVALE_HOME
// moved, one of that folder, so that two copies side by side never share a sign-in.
[[nodiscard]] QString serviceFor(const QString &movedHome);

// "azure.accessToken" for https://sync.example.org becomes "azure.accessToken@sync.example.org".
[[nodiscard]] QString accountName(QStringView token, const QUrl &server);
} // namespace SyncKeychain
