#pragma once

#include "platform/keychain/keychain.h"

// The desktop's Secret Service, through QtKeychain: generic passwords of one service name.
class SecretServiceKeychain : public Keychain {
public:
    explicit SecretServiceKeychain(const QString &service);

    QCoro::Task<std::optional<QString>> get(QString account) override;
    QCoro::Task<bool> set(QString value, QString account) override;
    QCoro::Task<bool> remove(QString account) override;

private:
    QString m_service;
};
