#pragma once

#include <QObject>

// Whether the network can be reached, as the system's network information reports it; online
// when the system offers no report.
class NetworkReachability : public QObject {
    Q_OBJECT
public:
    explicit NetworkReachability(QObject *parent = nullptr);

    [[nodiscard]] bool isReachable() const;

Q_SIGNALS:
    void reachabilityChanged(bool reachable);
};
