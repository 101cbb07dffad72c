#pragma once

#include "core/services/sync/syncstatus.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

// What the sync status dot says about each status: its tooltip and its spoken text.
namespace SyncStatusText {
[[nodiscard]] QString helpText(const SyncStatus &status, qsizetype pendingCount,
                               const std::optional<QDateTime> &lastSyncAt, const QLocale &locale = {});
[[nodiscard]] QString spokenText(const SyncStatus &status);
[[nodiscard]] QString accessibleLabel(const SyncStatus &status);
} // namespace SyncStatusText
