#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

// The transfer records: the state of one stored record as it travels to other devices (in a sync
// change's payload) and to backups. Their members, and how each reaches the store, are listed
// once in recordfields.h. Each encodes to the payload's JSON object keyed by its field names
// (an absent optional as null, unless only sync reads it) and decodes from one, failing on a missing id or a value of
// the wrong form; a missing member keeps the default it has here, so a payload or a backup written before the member
// existed still reads. SettingsBackupDocument has the backup's form of the same records.
namespace RecordDTO {
// The keys of the members that a decoded record was read without: a payload or a document that
// lacks a member says nothing of it (its sender predates the member, or wrote only part of the
// record), so the member holds its default here and a copy into a stored record leaves that field
// as it stands. What clears an optional member is an explicit null, which is how one that reaches
// the store is written when it has no value. Never written.
using MissingKeys = QStringList;

struct Task {
    QUuid id;
    QString title;
    QString notes;
    bool isCompleted = false;
    std::optional<QDateTime> completedAt;
    std::optional<bool> wontDo;
    QDateTime createdAt;
    QDateTime modifiedAt;
    std::optional<QDateTime> dueDate;
    bool hasDueTime = false;
    std::optional<qint64> durationMinutes;
    std::optional<qint64> estimatedPomos;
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
    std::optional<bool> availabilityOnly;
    std::optional<QUuid> availabilitySourceID;
    QStringList attachmentPaths;
    QList<QUuid> dependencyIDs;
    std::optional<QUuid> listID;
    std::optional<QString> listName;
    QList<QUuid> tagIDs;
    std::optional<QStringList> tagNames;
    std::optional<QUuid> parentID;

    MissingKeys missingKeys {};

    friend bool operator==(const Task &, const Task &) = default;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<Task> fromJson(const QJsonObject &object);
};

struct List {
    QUuid id;
    QString name;
    QString colorHex;
    QString icon;
    double sortOrder = 0;
    bool isInbox = false;
    bool isShared = false;
    std::optional<QUuid> groupID;
    std::optional<QString> groupName;

    MissingKeys missingKeys {};

    friend bool operator==(const List &, const List &) = default;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<List> fromJson(const QJsonObject &object);
};

struct Group {
    QUuid id;
    QString name;
    double sortOrder = 0;
    bool isExpanded = false;

    MissingKeys missingKeys {};

    friend bool operator==(const Group &, const Group &) = default;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<Group> fromJson(const QJsonObject &object);
};

struct Tag {
    QUuid id;
    QString name;
    QString colorHex;

    MissingKeys missingKeys {};

    friend bool operator==(const Tag &, const Tag &) = default;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<Tag> fromJson(const QJsonObject &object);
};

struct Habit {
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

    MissingKeys missingKeys {};

    friend bool operator==(const Habit &, const Habit &) = default;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<Habit> fromJson(const QJsonObject &object);
};

struct Comment {
    QUuid id;
    QString text;
    std::optional<QUuid> authorID;
    QDateTime createdAt;
    std::optional<QUuid> taskID;
    std::optional<bool> isShared;

    MissingKeys missingKeys {};

    friend bool operator==(const Comment &, const Comment &) = default;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<Comment> fromJson(const QJsonObject &object);
};

struct Filter {
    QUuid id;
    QString name;
    QString icon;
    QString colorHex;
    double sortOrder = 0;
    std::optional<QByteArray> criteriaData;

    MissingKeys missingKeys {};

    friend bool operator==(const Filter &, const Filter &) = default;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<Filter> fromJson(const QJsonObject &object);
};

struct Template {
    QUuid id;
    QString name;
    QString icon;
    double sortOrder = 0;
    std::optional<QByteArray> payloadData;

    MissingKeys missingKeys {};

    friend bool operator==(const Template &, const Template &) = default;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<Template> fromJson(const QJsonObject &object);
};

struct Activity {
    QUuid id;
    QString entityKind;
    std::optional<QUuid> entityID;
    QString entityTitle;
    QString action;
    QString detail;
    std::optional<QUuid> authorID;
    QDateTime createdAt;
    bool isShared = false;

    MissingKeys missingKeys {};

    friend bool operator==(const Activity &, const Activity &) = default;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<Activity> fromJson(const QJsonObject &object);
};

struct FocusSession {
    QUuid id;
    QDateTime startedAt;
    std::optional<QDateTime> endedAt;
    qint64 durationSeconds = 0;
    QString kind;
    std::optional<QUuid> taskID;
    QString taskTitle;
    QString subjectName;
    std::optional<QUuid> listID;
    QString listName;
    QString plantID;
    bool completed = false;
    bool withered = false;
    qint64 pointsEarned = 0;

    MissingKeys missingKeys {};

    friend bool operator==(const FocusSession &, const FocusSession &) = default;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<FocusSession> fromJson(const QJsonObject &object);
};

struct Account {
    QUuid id;
    QString email;
    QString displayName;
    QString colorHex;
    bool isMe = false;

    MissingKeys missingKeys {};

    friend bool operator==(const Account &, const Account &) = default;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<Account> fromJson(const QJsonObject &object);
};

// Names a record that no longer exists; only ever written.
struct IDOnly {
    QUuid id;

    [[nodiscard]] QJsonObject toJson() const;
};
} // namespace RecordDTO
