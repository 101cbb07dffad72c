/*
 * Hashes a proposed commitment over the same five fields that its defaulted equality compares.
 */
#include "core/services/capture/capturedcommitment.h"

#include <QHashFunctions>

size_t qHash(const CapturedCommitment &commitment, size_t seed)
{
    return qHashMulti(seed, commitment.id, commitment.title, commitment.date, commitment.hasTime,
                      commitment.sourceLine);
}
