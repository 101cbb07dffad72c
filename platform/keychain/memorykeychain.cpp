/*
 * Keeps the secrets in a hash; each coroutine finishes without suspending.
 */
#include "platform/keychain/memorykeychain.h"

#include <utility>

QCoro::Task<std::optional<QString>> MemoryKeychain::get(QString account)
{
    const auto it = m_items.constFind(account);
    co_return it == m_items.cend() ? std::nullopt : std::optional(*it);
}

QCoro::Task<bool> MemoryKeychain::set(QString value, QString account)
{
    // Removed first, so a failed write leaves the account with no item.
    m_items.remove(account);
    // Reads and clears the switch at once, so only one write fails.
    if (std::exchange(m_failNextWrite, false))
        co_return false;
    m_items.insert(account, value);
    co_return true;
}

QCoro::Task<bool> MemoryKeychain::remove(QString account)
{
    m_items.remove(account);
    co_return true;
}
