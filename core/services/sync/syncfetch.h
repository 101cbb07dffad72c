#pragma once

#include "platform/store/modelcontext.h"

#include <QUuid>

// Finds the local record a change names, by type and id. Records inserted and not yet saved are
// found too; the lookups never cross types.
namespace SyncFetch {
template<typename T> [[nodiscard]] T *byID(const QUuid &id, const ModelContext &context)
{
    return context.find<T>(id);
}
} // namespace SyncFetch
