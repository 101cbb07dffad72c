#pragma once

#include "platform/store/persistentmodel.h"

#include <QDateTime>
#include <QString>

// A person known on this machine: the local user (isMe) or a partner. Its id is the person's
// account id on the sync service, so ids stored elsewhere resolve to a name and a colour here.
class UserAccount : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString colorHex READ colorHex NOTIFY changed)
    Q_PROPERTY(bool isMe READ isMe NOTIFY changed)
    Q_PROPERTY(QDateTime createdAt READ createdAt NOTIFY changed)

public:
    explicit UserAccount(const QString &email = {}, const QString &displayName = {},
                         const QString &colorHex = QStringLiteral("4772FA"), bool isMe = false);
    explicit UserAccount(const LoadingTag &tag);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QString email() const { return m_email; }
    void setEmail(const QString &value) { assign(m_email, value, "email"); }
    [[nodiscard]] QString displayName() const { return m_displayName; }
    void setDisplayName(const QString &value) { assign(m_displayName, value, "displayName"); }
    [[nodiscard]] QString colorHex() const { return m_colorHex; }
    void setColorHex(const QString &value) { assign(m_colorHex, value, "colorHex"); }
    [[nodiscard]] bool isMe() const { return m_isMe; }
    void setIsMe(bool value) { assign(m_isMe, value, "isMe"); }
    [[nodiscard]] QDateTime createdAt() const { return m_createdAt; }
    void setCreatedAt(const QDateTime &value) { assign(m_createdAt, value, "createdAt"); }

    // The first characters of the first two words of the display name, or else the first
    // character of the e-mail address, upper-cased ("Ann Lee" gives "AL").
    [[nodiscard]] QString initials() const;

private:
    QString m_email;
    QString m_displayName;
    QString m_colorHex;
    bool m_isMe = false;
    QDateTime m_createdAt;
};
