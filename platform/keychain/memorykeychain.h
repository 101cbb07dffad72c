#pragma once

#include "platform/keychain/keychain.h"

#include <QHash>

// A keychain in memory, for tests, with a switch that makes the next write fail.
class MemoryKeychain : public Keychain {
public:
    QCoro::Task<std::optional<QString>> get(QString account) override;
    QCoro::Task<bool> set(QString value, QString account) override;
    QCoro::Task<bool> remove(QString account) override;

    void failNextWrite() { m_failNextWrite = true; }
    [[nodiscard]] const QHash<QString, QString> &items() const { return m_items; }

private:
    QHash<QString, QString> m_items;
    bool m_failNextWrite = false;
};
