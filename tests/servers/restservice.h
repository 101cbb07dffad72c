#pragma once

#include "tests/servers/loopbackserver.h"
#include "tests/servers/servertokens.h"
#include "tests/servers/sharingledger.h"

#include <QJsonObject>
#include <QSet>

// The REST sync service, in memory: accounts with tokens, the change rows of every account,
// partner pairs, the configuration announcement and the console endpoints. As the service does,
// it lets each author write only their own rows and only an invitee accept an invitation.
class RestService : public LoopbackServer {
    Q_OBJECT
public:
    struct Account {
        QUuid id;
        QString email;
        QString password;
        QString displayName;
        bool verified = false;
        bool admin = false;
    };
    struct Pair {
        QUuid id;
        QUuid inviter;
        QUuid invitee;
        QString status; // "pending" or "active"
        // The address the inviter typed: all they see of the invitee until the pair is active.
        QString invitedEmail;
    };

    using LoopbackServer::LoopbackServer;

    // Creates an account directly, as if it had signed up earlier.
    Account &addAccount(const QString &email, const QString &password, const QString &displayName = {});
    [[nodiscard]] const Account *account(const QString &email) const;
    [[nodiscard]] const QList<Account> &accounts() const { return m_accounts; }
    [[nodiscard]] const QList<QJsonObject> &changeRows() const { return m_rows; }
    [[nodiscard]] const QList<Pair> &pairs() const { return m_pairs; }
    [[nodiscard]] ServerTokens &tokens() { return m_tokens; }

    // Adds a stored row as another device would have pushed it, stamped by the server.
    void storeRow(const QJsonObject &row, const QUuid &author);
    void setAnnouncement(const QJsonValue &value) { m_announcement = value; }
    // Rows keep the "updated_at" the client sent instead of the server's own time.
    void setKeepClientTime(bool keep) { m_keepClientTime = keep; }
    // The pair status reply uses the older single-partner form.
    void setSinglePartnerForm(bool single) { m_singlePartnerForm = single; }
    // While on, every pull is answered with as many rows as it asks for, each a deletion from
    // another device of a record no one has, later than the cursor: a server that never runs dry.
    void setEndlessChanges(bool endless) { m_endlessChanges = endless; }

protected:
    [[nodiscard]] ServerReply route(const LoggedRequest &request) override;

private:
    [[nodiscard]] std::optional<QUuid> caller(const LoggedRequest &request) const;
    [[nodiscard]] Account *accountByID(const QUuid &id);
    [[nodiscard]] ServerReply sessionReply(const Account &account);
    [[nodiscard]] QJsonObject userObject(const Account &account) const;
    [[nodiscard]] bool sharesWith(const QUuid &reader, const QUuid &author) const;
    // Whether the row id is free or names one of the author's own rows.
    [[nodiscard]] bool isOwnRowID(const QString &id, const QUuid &author) const;
    // Stores one push: stamped, replacing rows of the same id, then judged for partners.
    void storeRows(QList<QJsonObject> rows, const QUuid &author);

    [[nodiscard]] ServerReply signUp(const QJsonObject &body);
    [[nodiscard]] ServerReply signIn(const QJsonObject &body);
    [[nodiscard]] ServerReply refresh(const QJsonObject &body);
    [[nodiscard]] ServerReply pushChanges(const QUuid &author, const QJsonValue &body);
    [[nodiscard]] ServerReply pullChanges(const QUuid &reader, const QUrlQuery &query) const;
    [[nodiscard]] static ServerReply endlessPage(const QUuid &reader, const QUrlQuery &query);
    [[nodiscard]] ServerReply invite(const QUuid &inviter, const QJsonObject &body);
    [[nodiscard]] ServerReply respondToInvite(const QUuid &invitee, const QJsonObject &body);
    [[nodiscard]] ServerReply disconnect(const QUuid &member, const QUrlQuery &query);
    [[nodiscard]] ServerReply pairStatus(const QUuid &member);
    [[nodiscard]] ServerReply deleteAccount(const QUuid &id);

    QList<Account> m_accounts;
    QList<QJsonObject> m_rows;
    QSet<QString> m_rowIDs;
    SharingLedger m_sharing { [this](const QUuid &a, const QUuid &b) { return a != b && sharesWith(a, b); },
                              [this](const QUuid &a, const QUuid &b) {
                                  return m_formerPairs.contains({ std::min(a, b), std::max(a, b) });
                              } };
    // The accounts of each active pair that ended, the lesser first.
    QSet<std::pair<QUuid, QUuid>> m_formerPairs;
    QList<Pair> m_pairs;
    ServerTokens m_tokens;
    ServerClock m_clock;
    QJsonValue m_announcement;
    bool m_keepClientTime = false;
    bool m_singlePartnerForm = false;
    bool m_endlessChanges = false;
};
