#pragma once

#include "core/services/widget/widgetsnapshot.h"

class QDateTime;

// Snapshots the widget tests and screenshots share: a full day and the empty one's neighbours.
namespace WidgetsFixture {
// A task of a day or of today, with the given title and optional fields.
[[nodiscard]] WidgetSnapshot::Task task(const QString &title, std::optional<QString> timeLabel = std::nullopt,
                                        qint64 priority = 0, bool isOverdue = false,
                                        std::optional<QString> listColorHex = std::nullopt);
[[nodiscard]] WidgetSnapshot::Habit habit(const QString &name, qint64 done, qint64 target, qint64 streak = 0,
                                          const QString &colorHex = QStringLiteral("8B5CF6"));
// A written snapshot with tasks, days, habits and focus figures, generated at the given time.
[[nodiscard]] WidgetSnapshot busyDay(const QDateTime &generatedAt);
} // namespace WidgetsFixture
