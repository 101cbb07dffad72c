#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

// The focus timer's running or paused session as the settings keep it, so that a quit or a
// crash loses no focus time. Dates are seconds since 2001-01-01 UTC, ids upper-case text.
struct InFlightSession {
    QDateTime startedAt;
    QDateTime endDate; // the wall-clock end, already moved by earlier pauses
    QString modeRaw;
    qint64 totalSeconds = 0;
    qint64 pausedSeconds = 0;
    std::optional<QDateTime> pauseStartedAt; // present only while paused
    std::optional<QUuid> linkedTaskID;
    QString linkedTaskTitle;
    QString subjectName;
    std::optional<QUuid> linkedListID;
    QString linkedListName;
    QString plantID;

    [[nodiscard]] QByteArray toJson() const;
    // None when a required key is missing or any key has the wrong type.
    [[nodiscard]] static std::optional<InFlightSession> fromJson(const QByteArray &bytes);

    friend bool operator==(const InFlightSession &, const InFlightSession &) = default;
};
