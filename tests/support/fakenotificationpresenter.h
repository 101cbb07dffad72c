#pragma once

#include "platform/notifications/notificationpresenter.h"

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
        m_shown.append({ request, actions, playsSound });
    }

    void setAvailable(bool available) { m_available = available; }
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
    QList<Shown> m_shown;
};
