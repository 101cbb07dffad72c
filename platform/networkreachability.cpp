/*
 * Reduces the system's reachability levels to a yes or no, for a direct question and for a signal
 * on changes.
 */
#include "platform/networkreachability.h"

#include <QNetworkInformation>

namespace {
bool reachable(QNetworkInformation::Reachability reachability)
{
    // Unknown counts as reachable, so a missing report doesn't hold anything back; Disconnected,
    // Local and Site count as offline.
    return reachability == QNetworkInformation::Reachability::Online
        || reachability == QNetworkInformation::Reachability::Unknown;
}
} // namespace

NetworkReachability::NetworkReachability(QObject *parent)
    : QObject(parent)
{
    // Without a backend no signal is ever sent.
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability value) { Q_EMIT reachabilityChanged(reachable(value)); });
}

bool NetworkReachability::isReachable() const
{
    const QNetworkInformation *information = QNetworkInformation::instance();
    return !information || reachable(information->reachability());
}
