#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// The system keychain as sync needs it: text secrets stored under an account name, one item per
// account. Failures are not reported beyond the answer; nothing here is ever logged.
class Keychain {
public:
    virtual ~Keychain() = default;

    // The stored text, none when there is no item or it cannot be read.
    virtual QCoro::Task<std::optional<QString>> get(QString account) = 0;
    // Replaces any item of the account; true when the new one was stored.
    virtual QCoro::Task<bool> set(QString value, QString account) = 0;
    // True when no item of the account is left.
    virtual QCoro::Task<bool> remove(QString account) = 0;
};
