/*
 * Stores the local user's id and signals only real changes.
 */
#include "core/services/shell/localaccount.h"

void LocalAccount::setID(const QUuid &id)
{
    if (m_id == id)
        return;
    m_id = id;
    Q_EMIT idChanged();
}
