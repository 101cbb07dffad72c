#pragma once

#include "tests/servers/loopbackserver.h"
#include "tests/servers/servertokens.h"
#include "tests/servers/sharingledger.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QWebSocket>
#include <memory>
#include <vector>

// A hosted database project in memory, on one port: authentication ("auth/v1/"), the sign-up
// function ("functions/v1/"), the tables and procedures ("rest/v1/") with row policies that
// check the caller, and the realtime socket that announces new change rows. The policies are the
// service's: everyone writes only rows of their own (their change rows, their profile), an
// invitation is made by its inviter and only its invitee turns it active, and either member ends
// a pair; a row the caller may not change is left alone, as if the filter had not matched it.
class HostedProject : public LoopbackServer {
    Q_OBJECT
public:
    struct User {
        QUuid id;
        QString email;
        QString password;
        QString displayName;
    };

    explicit HostedProject(QString apiKey, QObject *parent = nullptr);

    [[nodiscard]] const QString &apiKey() const { return m_apiKey; }
    User &addUser(const QString &email, const QString &password, const QString &displayName = {});
    [[nodiscard]] const User *user(const QString &email) const;
    [[nodiscard]] ServerTokens &tokens() { return m_tokens; }

    [[nodiscard]] const QJsonArray &changeRows() const { return m_changes; }
    [[nodiscard]] const QJsonArray &pairRows() const { return m_pairs; }
    [[nodiscard]] const QJsonArray &profileRows() const { return m_profiles; }
    void addPair(const QUuid &userA, const QUuid &userB, const QString &status);
    void addChangeRow(const QJsonObject &row);
    void setAnnouncement(const QJsonValue &value) { m_announcement = value; }
    void setAdmin(const QUuid &id) { m_admins.append(id); }

    // Switches for the paths a project may take.
    void setSignUpFunctionMissing(bool missing) { m_functionMissing = missing; }
    void setConfirmEmail(bool confirm) { m_confirmEmail = confirm; }
    void setKeepClientTime(bool keep) { m_keepClientTime = keep; }
    // Inserts into the change table are refused by the row policy, whoever writes them.
    void setRefuseChangeInserts(bool refuse) { m_refuseChanges = refuse; }
    // Updates and deletes are answered without the row count the client asked for.
    void setLeaveOutRowCounts(bool leaveOut) { m_leaveOutCounts = leaveOut; }

    // The realtime side: what clients sent, which addresses they opened and how they closed.
    [[nodiscard]] const QList<QJsonObject> &socketFrames() const { return m_frames; }
    [[nodiscard]] const QList<QUrl> &socketUrls() const { return m_socketUrls; }
    [[nodiscard]] const QList<int> &closeCodes() const { return m_closeCodes; }
    [[nodiscard]] int openSockets() const;
    void sendToSockets(const QByteArray &frame);
    void dropSockets();
    // Ends the server's sending side of every socket but keeps reading.
    void stopSendingOnSockets();

protected:
    [[nodiscard]] ServerReply route(const LoggedRequest &request) override;

private:
    [[nodiscard]] std::optional<QUuid> caller(const LoggedRequest &request) const;
    [[nodiscard]] User *userByID(const QUuid &id);
    [[nodiscard]] ServerReply sessionReply(const User &user);
    [[nodiscard]] QJsonObject userObject(const User &user) const;

    [[nodiscard]] ServerReply auth(const LoggedRequest &request);
    [[nodiscard]] ServerReply signUpFunction(const QJsonObject &body);
    [[nodiscard]] ServerReply table(const LoggedRequest &request, const QUuid &caller);
    [[nodiscard]] ServerReply procedure(const QString &name, const QJsonObject &body, const QUuid &caller);
    [[nodiscard]] ServerReply insertChanges(const QJsonArray &rows, const QUuid &caller);
    // Stores one insert's rows, stamped, judges them for partners and tells the sockets.
    void addChangeRows(QList<QJsonObject> rows);
    [[nodiscard]] ServerReply insertPair(const QJsonArray &rows, const QUuid &caller);
    [[nodiscard]] ServerReply upsertProfiles(const QJsonArray &rows, const QUuid &caller);
    [[nodiscard]] bool mayRead(const QString &table, const QJsonObject &row, const QUuid &caller) const;
    [[nodiscard]] bool mayChange(const QString &table, const QByteArray &method, const QJsonObject &row,
                                 const QUuid &caller) const;
    // Whether a PATCH leaves the row one the caller may still hold: no other author, no other
    // members of a pair, nothing but the status of an invitation.
    [[nodiscard]] static bool keepsOwnership(const QString &table, const QJsonObject &changes, const QUuid &caller);
    [[nodiscard]] QJsonArray *rowsOf(const QString &table);

    void onNewSocket();
    void onSocketFrame(QWebSocket *socket, const QByteArray &frame);

    QString m_apiKey;
    QList<User> m_users;
    ServerTokens m_tokens;
    ServerClock m_clock;
    QJsonArray m_profiles;
    QJsonArray m_changes;
    QJsonArray m_pairs;
    SharingLedger m_sharing;
    QJsonValue m_announcement { QJsonValue::Undefined };
    QList<QUuid> m_admins;
    bool m_functionMissing = false;
    bool m_confirmEmail = false;
    bool m_keepClientTime = false;
    bool m_refuseChanges = false;
    bool m_leaveOutCounts = false;

    QList<QJsonObject> m_frames;
    QList<QUrl> m_socketUrls;
    QList<int> m_closeCodes;
    // Last, so sockets still open when the server goes are closed while the lists they report to exist.
    std::vector<std::unique_ptr<QWebSocket>> m_sockets;
};
