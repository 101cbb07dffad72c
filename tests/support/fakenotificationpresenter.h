#pragma once

#include "platform/notifications/notificationpresenter.h"

#include <functional>

// Remembers what it was asked to show, and answers as a user would.
class FakeNotificationPresenter : public NotificationPresenter {
    Q_OBJECT
public:
    struct Shown {
        NotificationRequest request;
        QList<NotificationAction> actions;
        bool playsSound = false;
    };

    using NotificationPresenter::NotificationPresenter;

    [[nodiscard]] bool isAvailable() const override { return m_available; }
    void show(const NotificationRequest &request, const QList<NotificationAction> &actions, bool playsSound) override
    {
        if (m_beforeShow)
            m_beforeShow(request);
        m_shown.append({ request, actions, playsSound });
    }

    void setAvailable(bool available) { m_available = available; }
    // Runs as each notification is about to show: the moment a kill would leave things as they are.
    void setBeforeShow(std::function<void(const NotificationRequest &)> beforeShow)
    {
        m_beforeShow = std::move(beforeShow);
    }
    [[nodiscard]] const QList<Shown> &shown() const { return m_shown; }
    [[nodiscard]] QStringList shownIdentifiers() const;
    // The user presses a button of a shown notification, or clicks it.
    void press(const QString &identifier, const QString &actionIdentifier)
    {
        Q_EMIT actionInvoked(identifier, actionIdentifier);
    }
    void clear() { m_shown.clear(); }

private:
    bool m_available = true;
    std::function<void(const NotificationRequest &)> m_beforeShow;
    QList<Shown> m_shown;
};
