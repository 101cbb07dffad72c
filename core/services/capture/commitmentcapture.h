#pragma once

#include "core/services/capture/capturedcommitment.h"
#include "platform/calendar.h"
#include "platform/datedetection/datedetector.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Finds dated commitments in pasted text (meeting notes, a message, a list) and proposes one task
// for each date found, titled from the line around it.
namespace CommitmentCapture {
constexpr qsizetype maximumProposals = 50;

// The proposals, earliest first, without repeats of a title at the same moment, at most
// maximumProposals of them. Dates are read by the detector against the reference moment and
// calendar. Never fails: nothing found gives an empty list.
[[nodiscard]] QList<CapturedCommitment> propose(const QString &text, const DateDetector &detector,
                                                const QDateTime &referenceDate, const Calendar &calendar);
} // namespace CommitmentCapture
