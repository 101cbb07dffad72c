#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class SyncBackendError;
class SyncStatus;
class ThemeManager;

// The shared rules of the account, sync and sharing views: avatar initials from an address,
// which addresses the forms accept, the text of a failed call and the sync status's colour, which
// Theme gives, so it follows the light and dark switch.
class AccountUI : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// The badge of a conflict the other side's edit won.
    Q_PROPERTY(QColor remoteVersionColor READ remoteVersionColor CONSTANT)
    /// The colour of a partner without an account row, and of an invitation's avatar.
    Q_PROPERTY(QString partnerColorHex READ partnerColorHex CONSTANT)

public:
    using QObject::QObject;

    // Up to two letters from the address's local part, split at ".", "+", "_" and "-".
    Q_INVOKABLE [[nodiscard]] static QString initials(const QString &email);
    // Spaces and tabs off both ends; line breaks stay.
    [[nodiscard]] static QString trimmed(const QString &text);
    // The sign-in form's rule: "@" and "." inside, neither end an "@".
    [[nodiscard]] static bool isAccountEmail(const QString &email);
    // The invitation's looser rule: "@" and ".", not beginning with "@".
    [[nodiscard]] static bool isInviteEmail(const QString &email);
    // What a failed back-end call shows, unchanged from the back end.
    [[nodiscard]] static QString readableError(const SyncBackendError &error);
    [[nodiscard]] static QColor statusColor(const SyncStatus &status, const ThemeManager &theme);

    // The badge of a conflict the other side's edit won.
    [[nodiscard]] static QColor remoteVersionColor();
    [[nodiscard]] static QString partnerColorHex();
    [[nodiscard]] static QString ownColorHex();
};
