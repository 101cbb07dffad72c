#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The recipe of a task template: what a task created from it gets. The due day is relative to
// the day the template is used, and tags are named, so the payload holds no date and no id.
// Stored as JSON inside the template.
struct TemplatePayload {
    QString title;
    QString notes;
    qint64 priority = 0;
    QStringList tagNames;
    QStringList subtaskTitles;
    std::optional<qint64> durationMinutes;
    // Whole calendar days after the day of use (0 is that day, negative allowed); absent: no due date.
    std::optional<qint64> dueInDays;
    bool hasDueTime = false;
    // Minutes after midnight.
    std::optional<qint64> dueTimeMinutes;
    // Seconds before the due time.
    QList<double> reminderOffsets;

    // Absent keys are left out. std::nullopt when a reminder offset is not finite: JSON has no
    // number for it.
    [[nodiscard]] std::optional<QByteArray> toJson() const;
    // std::nullopt unless the bytes are an object with the seven required keys of the right type
    // and the optional ones either missing, null or of the right type.
    [[nodiscard]] static std::optional<TemplatePayload> fromJson(const QByteArray &json);

    friend bool operator==(const TemplatePayload &, const TemplatePayload &) = default;
};
