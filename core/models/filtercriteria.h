#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// What a saved filter selects: words in the title or notes, lists, tags, priorities, a date
// scope, whether completed tasks count, and whose tasks. Stored as JSON inside the filter.
struct FilterCriteria {
    QString text;
    QList<QUuid> listIDs;
    QList<QUuid> tagIDs;
    QList<qint64> priorities;
    // "any", "today", "next7", "overdue", "thisWeek", "noDate" or "upcoming"; other texts are kept.
    QString dateScope = QStringLiteral("any");
    bool includeCompleted = false;
    // "all", "personal", "shared", "assignedToMe" or "assignedToPartner"; other texts are kept.
    QString sharing = QStringLiteral("all");

    // Every key is always written.
    [[nodiscard]] QByteArray toJson() const;
    // std::nullopt unless the bytes are an object with all seven keys, each of the right type.
    [[nodiscard]] static std::optional<FilterCriteria> fromJson(const QByteArray &json);

    friend bool operator==(const FilterCriteria &, const FilterCriteria &) = default;
};
