#include "syncbackenderror.h"

using namespace Qt::StringLiterals;

QString SyncBackendError::localizedDescription() const
{
    switch (m_kind) {
    case Kind::Network:
        return m_message;
    case Kind::NotConfigured:
        return u"Sync backend is not configured."_s;
    case Kind::Unauthorized:
        return u"Signed out. Please sign in again."_s;
    }
    return m_message;
}
