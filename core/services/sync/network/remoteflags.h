#pragma once

#include "core/services/sync/network/httpexchange.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

class UserDefaults;

// The operators' announcement for all users, fetched from whichever server the sync method
// uses and kept across launches. A failed fetch keeps the current text; a reply without one
// withdraws it.
class RemoteFlags : public QObject {
    Q_OBJECT
    /// The announcement as plain text; empty when there is none.
    Q_PROPERTY(QString announcement READ announcementText NOTIFY announcementChanged)
public:
    // Requests give up on the given timers.
    RemoteFlags(UserDefaults &defaults, TimerSource &timers, QObject *parent = nullptr);
    // Ends the refreshes under way, which then change nothing.
    ~RemoteFlags() override;

    [[nodiscard]] const std::optional<QString> &announcement() const { return m_announcement; }
    [[nodiscard]] QString announcementText() const { return m_announcement.value_or(QString()); }
    // Whether a fetch is under way.
    [[nodiscard]] bool isRefreshing() const { return m_fetches > 0; }

    // The REST service's configuration at "api/config" below its base address.
    QCoro::Task<> refreshFromService(QUrl baseURL, std::optional<QString> accessToken);
    // The hosted project's one configuration row; the project key stands in for a missing token.
    QCoro::Task<> refreshFromProject(QUrl baseURL, QString apiKey, std::optional<QString> accessToken);

Q_SIGNALS:
    void announcementChanged();

private:
    // The body of a successful reply; none after a failure, or when the flags are going away.
    QCoro::Task<std::optional<QByteArray>> fetch(HttpRequest request);
    void setAnnouncement(const std::optional<QString> &text);

    UserDefaults &m_defaults;
    HttpExchange m_http;
    std::optional<QString> m_announcement;
    int m_fetches = 0;
    bool m_closing = false;
};
