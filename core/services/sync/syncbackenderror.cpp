/*
 * Picks the text a user reads for a sync error: the stored message, or a translated general
 * sentence where the kind has one.
 */
#include "core/services/sync/syncbackenderror.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

QString SyncBackendError::localizedDescription() const
{
    switch (m_kind) {
    case Kind::Network:
    case Kind::Unreachable:
    case Kind::OverLong:
        return m_message;
    case Kind::NotConfigured:
        // Only an empty reason falls back to the general text.
        if (!m_message.isEmpty())
            return m_message;
        return QCoreApplication::translate("SyncBackendError", "Sync backend is not configured.");
    case Kind::Unauthorized:
        return QCoreApplication::translate("SyncBackendError", "Signed out. Please sign in again.");
    }
    return m_message;
}
