#pragma once

#include "platform/store/modelcontext.h"

#include <QList>

// Every record of a kind the store holds; none where it cannot read them, which the test's own
// checks then show.
template<typename T> QList<T *> storedRecords(const ModelContext &context)
{
    return context.fetch<T>().valueOr({});
}
