#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

// The backup document: the one JSON form in which the user's lists, tasks, tags, habits, filters
// and templates leave the application and come back. Each record mirrors the stored record of its
// kind field by field, relations as ids on the child side. It is its own format, apart from the
// sync payloads, and carries nothing else.
struct SettingsGroupDTO {
    QUuid id;
    QString name;
    double sortOrder = 0;
    bool isExpanded = true;
    friend bool operator==(const SettingsGroupDTO &, const SettingsGroupDTO &) = default;
};

struct SettingsListDTO {
    QUuid id;
    QString name;
    QString colorHex;
    QString icon;
    double sortOrder = 0;
    bool isInbox = false;
    bool isShared = false;
    std::optional<QUuid> groupID;
    friend bool operator==(const SettingsListDTO &, const SettingsListDTO &) = default;
};

struct SettingsTagDTO {
    QUuid id;
    QString name;
    QString colorHex;
    friend bool operator==(const SettingsTagDTO &, const SettingsTagDTO &) = default;
};

struct SettingsTaskDTO {
    QUuid id;
    QString title;
    QString notes;
    bool isCompleted = false;
    std::optional<QDateTime> completedAt;
    std::optional<bool> wontDo;
    std::optional<qint64> estimatedPomos;
    QDateTime createdAt;
    QDateTime modifiedAt;
    std::optional<QDateTime> dueDate;
    bool hasDueTime = false;
    std::optional<qint64> durationMinutes;
    std::optional<QDateTime> startDate;
    qint64 priority = 0;
    bool isInTrash = false;
    std::optional<QDateTime> deletedAt;
    bool isPinned = false;
    double sortOrder = 0;
    std::optional<QByteArray> recurrenceData;
    QList<double> reminderOffsets;
    bool isShared = false;
    std::optional<QUuid> assigneeID;
    std::optional<QUuid> creatorID;
    std::optional<bool> sharesAvailability;
    std::optional<bool> hadAvailabilityShadow;
    QStringList attachmentPaths;
    QList<QUuid> dependencyIDs;
    std::optional<QUuid> listID;
    QList<QUuid> tagIDs;
    std::optional<QUuid> parentID;
    friend bool operator==(const SettingsTaskDTO &, const SettingsTaskDTO &) = default;
};

struct SettingsHabitDTO {
    QUuid id;
    QString name;
    QString icon;
    QString colorHex;
    QDateTime createdAt;
    double sortOrder = 0;
    QList<qint64> scheduledWeekdays;
    QList<QDateTime> checkInDays;
    bool isArchived = false;
    qint64 dailyTarget = 1;
    std::optional<qint64> weeklyGoalDays;
    QList<qint64> reminderMinutes;
    bool isShared = false;
    friend bool operator==(const SettingsHabitDTO &, const SettingsHabitDTO &) = default;
};

struct SettingsFilterDTO {
    QUuid id;
    QString name;
    QString icon;
    QString colorHex;
    double sortOrder = 0;
    std::optional<QByteArray> criteriaData;
    friend bool operator==(const SettingsFilterDTO &, const SettingsFilterDTO &) = default;
};

struct SettingsTemplateDTO {
    QUuid id;
    QString name;
    QString icon;
    double sortOrder = 0;
    std::optional<QByteArray> payloadData;
    friend bool operator==(const SettingsTemplateDTO &, const SettingsTemplateDTO &) = default;
};

struct SettingsBackupDocument {
    static constexpr QStringView formatMark = u"zelto.backup";
    static constexpr qint64 currentVersion = 1;

    QString format = formatMark.toString();
    qint64 version = currentVersion;
    QDateTime exportedAt;
    QList<SettingsGroupDTO> groups;
    QList<SettingsListDTO> lists;
    QList<SettingsTagDTO> tags;
    QList<SettingsTaskDTO> tasks;
    QList<SettingsHabitDTO> habits;
    QList<SettingsFilterDTO> filters;
    QList<SettingsTemplateDTO> templates;

    // Pretty-printed UTF-8 with every object's keys in ascending order, dates in UTC with whole
    // seconds; none when a number can't be written (one that is not finite).
    [[nodiscard]] std::optional<QByteArray> encode() const;
    // The whole document, or none when any part breaks the format: a missing required key, a
    // value of the wrong type, a date, id or Base64 text that is not well formed.
    [[nodiscard]] static std::optional<SettingsBackupDocument> decode(const QByteArray &bytes);

    [[nodiscard]] qsizetype recordCount() const;
    // A date as the document writes it: RFC 3339 in UTC with whole seconds, "2026-03-11T09:00:00Z".
    [[nodiscard]] static QString dateText(const QDateTime &date);
    friend bool operator==(const SettingsBackupDocument &, const SettingsBackupDocument &) = default;
};
