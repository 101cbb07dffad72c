#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

// One dated commitment found in pasted text, proposed as a new task.
struct CapturedCommitment {
    QUuid id; // new for every proposal
    QString title; // the line around the date, without the date
    QDateTime date; // as the date detector read it
    bool hasTime = false;
    QString sourceLine; // the line the date stands in, trimmed

    friend bool operator==(const CapturedCommitment &, const CapturedCommitment &) = default;
};

[[nodiscard]] size_t qHash(const CapturedCommitment &commitment, size_t seed = 0);
