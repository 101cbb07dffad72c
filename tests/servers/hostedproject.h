#pragma once

#include "tests/servers/loopbackserver.h"
#include "tests/servers/postgrescluster.h"
#include "tests/servers/reststatement.h"
#include "tests/servers/servertokens.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QWebSocket>
#include <memory>
#include <vector>

// A hosted database project on one port: authentication ("auth/v1/"), the sign-up function
// ("functions/v1/"), the tables and procedures ("rest/v1/") and the realtime socket that
// announces new change rows. The tables, their row policies and the procedures are
// server/hosted/quorvale.sql in a database of its own on the test cluster (PostgresCluster);
// this server only does what the project's services do around it: it keeps the accounts and
// their tokens, and turns each REST request into SQL run under the caller's role and claims.
// Every rule of who may read or write what is the SQL's.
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

    // Listens once the project's database is ready; false, with the reason logged, when it is not.
    [[nodiscard]] bool start(quint16 port = 0) override;

    [[nodiscard]] const QString &apiKey() const { return m_apiKey; }
    User &addUser(const QString &email, const QString &password, const QString &displayName = {});
    [[nodiscard]] const User *user(const QString &email) const;
    [[nodiscard]] ServerTokens &tokens() { return m_tokens; }

    // What the project's owner sees and does in its database, past every policy: the rows
    // clients wrote (not the server's copies of them), oldest first, and rows written as the
    // owner, which keep the time they carry.
    [[nodiscard]] QJsonArray changeRows();
    [[nodiscard]] QJsonArray pairRows();
    [[nodiscard]] QJsonArray profileRows();
    // The accounts the server counts as owning a record of this kind and id.
    [[nodiscard]] QList<QUuid> ownersOf(const QString &kind, const QUuid &id);
    void addPair(const QUuid &userA, const QUuid &userB, const QString &status);
    void addChangeRows(const QJsonArray &rows);
    void addChangeRow(const QJsonObject &row) { addChangeRows({ row }); }
    // The announcement row; undefined removes it.
    void setAnnouncement(const QJsonValue &value);
    void setAdmin(const QUuid &id);
    // Runs SQL as the project's owner, as its SQL editor does; false with the reason on failure.
    bool executeAsOwner(const QString &sql, QString *error = nullptr);
    // The first value one statement answers when a signed-in user sends it straight to the
    // database, as a hostile client may; none when it fails or answers null.
    [[nodiscard]] std::optional<QByteArray> valueAs(const QUuid &user, const QString &sql);

    // Switches for the paths a project may take.
    void setSignUpFunctionMissing(bool missing) { m_functionMissing = missing; }
    void setConfirmEmail(bool confirm) { m_confirmEmail = confirm; }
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
    [[nodiscard]] ServerReply table(const LoggedRequest &request, const QString &name, const User *caller);
    [[nodiscard]] ServerReply procedure(const QString &name, const QJsonObject &body, const User *caller);
    // Runs one statement in a transaction of its own under the caller's role and claims (the
    // anonymous role without a caller); the reply is the statement's error as the REST layer
    // answers it, or none.
    [[nodiscard]] std::optional<ServerReply> run(const RestStatement &statement, const User *caller,
                                                 PgResult *result = nullptr);
    // A statement of the project's owner that the server makes, past every policy; a failure is
    // logged and shows in what the tests then read.
    PgResult asOwner(const QByteArray &sql, const QList<std::optional<QByteArray>> &parameters = {});
    [[nodiscard]] QJsonArray ownerRows(const QByteArray &sql);
    [[nodiscard]] QStringList primaryKey(const QString &table);
    void announceChanges(qint64 rows);

    void onNewSocket();
    void onSocketFrame(QWebSocket *socket, const QByteArray &frame);

    QString m_apiKey;
    QList<User> m_users;
    ServerTokens m_tokens;
    ProjectDatabase m_database;
    bool m_functionMissing = false;
    bool m_confirmEmail = false;
    bool m_leaveOutCounts = false;

    QList<QJsonObject> m_frames;
    QList<QUrl> m_socketUrls;
    QList<int> m_closeCodes;
    // Last, so sockets still open when the server goes are closed while the lists they report to exist.
    std::vector<std::unique_ptr<QWebSocket>> m_sockets;
};
