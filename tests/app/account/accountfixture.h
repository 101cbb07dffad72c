#pragma once

#include "core/support/theme/thememanager.h"
#include "tests/support/servicesfixture.h"
#include "tests/support/syncbackendstub.h"

class PartnerLink;
class UserAccount;

// The services of the account and sharing views with the in-memory back end in the engine: an
// account "ann@example.org" with the password "correct horse", no pairs yet, nobody signed in.
class AccountFixture : public ServicesFixture {
protected:
    AccountFixture();

    // Signs the account in on the engine, as a finished sign-in would.
    void signIn();
    UserAccount *addAccount(const QString &email, const QString &name, bool isMe);
    PartnerLink *addLink(const QString &status, const QString &email, std::optional<QUuid> pairID,
                         std::optional<QUuid> accountID);
    [[nodiscard]] QStringList activityActions() const;
    [[nodiscard]] qsizetype queued(const QString &kind) const;

    ThemeManager m_theme { m_defaults };
    // The engine's back end; each rebuild makes a new one.
    SyncBackendStub *m_backend = nullptr;
    int m_backendsBuilt = 0;
    const SyncSession m_ann { QUuid::fromString(QStringLiteral("CCCCCCCC-0000-4000-8000-000000000001")),
                              QStringLiteral("ann@example.org"), QStringLiteral("Ann Lee") };
};
