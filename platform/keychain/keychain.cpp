/*
 * Reaches the process-wide keychain through one slot, which setShared() fills and shared() reads.
 */
#include "platform/keychain/keychain.h"

#include "platform/serviceslot.h"

namespace {
// Initialized at compile time, so static constructors elsewhere can already use it.
constinit ServiceSlot<Keychain> installedKeychain("Keychain::shared");
}

Keychain &Keychain::shared()
{
    return installedKeychain.get();
}

Keychain *Keychain::setShared(Keychain *keychain)
{
    return installedKeychain.install(keychain);
}
