/*
 * Words the sync status twice, as a tooltip with details and as a shorter text for screen readers.
 * Both switch on the status kind and depend on nothing but their arguments and the installed
 * translations.
 */
#include "app/window/syncstatustext.h"

#include "core/support/datehelpers.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

QString SyncStatusText::helpText(const SyncStatus &status, qsizetype pendingCount,
                                 const std::optional<QDateTime> &lastSyncAt, const QLocale &locale)
{
    switch (status.kind()) {
    case SyncStatus::Kind::Disabled:
        return QCoreApplication::translate("SyncStatusText", "Sync is off");
    case SyncStatus::Kind::Offline:
        // The number fills %n and picks the translation's plural form; with no translation loaded,
        // 3 gives "Offline — 3 change(s) queued".
        return QCoreApplication::translate("SyncStatusText", "Offline — %n change(s) queued", nullptr,
                                           int(pendingCount));
    case SyncStatus::Kind::Idle:
        // With no sync time to show, the text stops at the state.
        if (!lastSyncAt)
            return QCoreApplication::translate("SyncStatusText", "Synced");
        // Converted to local time first, so the clock time shown is the user's.
        return QCoreApplication::translate("SyncStatusText", "Synced · %1")
            .arg(DateHelpers::shortTime(lastSyncAt->toLocalTime().time(), locale));
    case SyncStatus::Kind::Syncing:
        return QCoreApplication::translate("SyncStatusText", "Syncing…");
    case SyncStatus::Kind::Error:
        // An error brings its own message, shown as it is.
        return status.message();
    }
    return {};
}

QString SyncStatusText::spokenText(const SyncStatus &status)
{
    switch (status.kind()) {
    case SyncStatus::Kind::Disabled:
        return QCoreApplication::translate("SyncStatusText", "Sync off");
    case SyncStatus::Kind::Offline:
        return QCoreApplication::translate("SyncStatusText", "Offline — changes saved locally");
    case SyncStatus::Kind::Idle:
        return QCoreApplication::translate("SyncStatusText", "Synced");
    case SyncStatus::Kind::Syncing:
        return QCoreApplication::translate("SyncStatusText", "Syncing…");
    case SyncStatus::Kind::Error:
        return status.message();
    }
    return {};
}

QString SyncStatusText::accessibleLabel(const SyncStatus &status)
{
    // The spoken text fills the prefix: an idle engine gives "Sync status: Synced".
    return QCoreApplication::translate("SyncStatusText", "Sync status: %1").arg(spokenText(status));
}
