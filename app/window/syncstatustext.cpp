#include "syncstatustext.h"

using namespace Qt::StringLiterals;

QString SyncStatusText::helpText(const SyncStatus &status, qsizetype pendingCount,
                                 const std::optional<QDateTime> &lastSyncAt, const QLocale &locale)
{
    switch (status.kind()) {
    case SyncStatus::Kind::Disabled:
        return u"Sync is off"_s;
    case SyncStatus::Kind::Offline:
        return u"Offline — "_s + QString::number(pendingCount) + u" change(s) queued"_s;
    case SyncStatus::Kind::Idle:
        if (!lastSyncAt)
            return u"Synced"_s;
        return u"Synced · "_s + locale.toString(lastSyncAt->toLocalTime().time(), QLocale::ShortFormat);
    case SyncStatus::Kind::Syncing:
        return u"Syncing…"_s;
    case SyncStatus::Kind::Error:
        return status.message();
    }
    return {};
}

QString SyncStatusText::spokenText(const SyncStatus &status)
{
    switch (status.kind()) {
    case SyncStatus::Kind::Disabled:
        return u"Sync off"_s;
    case SyncStatus::Kind::Offline:
        return u"Offline — changes saved locally"_s;
    case SyncStatus::Kind::Idle:
        return u"Synced"_s;
    case SyncStatus::Kind::Syncing:
        return u"Syncing…"_s;
    case SyncStatus::Kind::Error:
        return status.message();
    }
    return {};
}

QString SyncStatusText::accessibleLabel(const SyncStatus &status)
{
    return u"Sync status: "_s + spokenText(status);
}
