#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

// The sync tokens in the keychain installed for the application, one item per token. An
// account name includes the server the token belongs to, so a token never reaches another host.
namespace SyncKeychain {
// The keychain service every sync token is stored under.
inline constexpr QStringView service = u"com.dorvinhalt.quorvale.sync";

// "azure.accessToken" for https://sync.example.org becomes "azure.accessToken@sync.example.org".
[[nodiscard]] QString accountName(QStringView token, const QUrl &server);

QCoro::Task<std::optional<QString>> get(QString account);
QCoro::Task<bool> set(QString value, QString account);
QCoro::Task<bool> remove(QString account);
} // namespace SyncKeychain
