#pragma once

#include "platform/store/storeresult.h"

#include <QString>

// The store's message for a full disk, as a failed write reports it.
inline QString fullDiskMessage()
{
    return storeErrorMessage(StoreErrorKind::DiskFull, QStringLiteral("database or disk is full"));
}
