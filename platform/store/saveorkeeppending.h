#pragma once

#include "platform/store/modelcontext.h"

// Saves for a caller that goes on either way. A failure needs nothing from it: the context logs
// it and reports it through ModelContext::saveFailed, where the window shows it, and keeps the
// changes pending for its retry.
inline void saveOrKeepPending(ModelContext &context)
{
    (void)context.save();
}
