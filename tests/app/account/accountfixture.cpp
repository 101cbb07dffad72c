/*
 * Gives the account tests an engine with a stub back end, and helpers that fill the store and read
 * back what was logged and queued. The constructor installs the factory before it asks for a
 * rebuild.
 */
#include "tests/app/account/accountfixture.h"

#include "core/models/activityevent.h"
#include "core/models/partnerlink.h"
#include "core/models/useraccount.h"

using namespace Qt::StringLiterals;

AccountFixture::AccountFixture()
{
    // Each run of the factory points m_backend at the newest stub, so a test should read the
    // member again after a rebuild and not keep a copy.
    m_engine.setBackendFactory([this] {
        auto backend = std::make_unique<SyncBackendStub>();
        backend->account = m_ann;
        backend->password = u"correct horse"_s;
        backend->connections = QList<PartnerConnection>();
        ++m_backendsBuilt;
        // Taken before the stub is handed over: the engine owns it, and m_backend only looks at
        // it.
        m_backend = backend.get();
        return backend;
    });
    m_engine.rebuildBackend();
}

void AccountFixture::signIn()
{
    // Sets the session directly, so the stub's password plays no part.
    m_engine.setSession(m_ann);
    settle();
}

UserAccount *AccountFixture::addAccount(const QString &email, const QString &name, bool isMe)
{
    auto *account = context().insert(new UserAccount(email, name, u"9B59B6"_s, isMe));
    // A failed save marks the test as failed but doesn't stop it.
    EXPECT_TRUE(context().save().isOk());
    return account;
}

PartnerLink *AccountFixture::addLink(const QString &status, const QString &email, std::optional<QUuid> pairID,
                                     std::optional<QUuid> accountID)
{
    auto *link = context().insert(new PartnerLink(email));
    link->setStatus(status);
    link->setPairID(pairID);
    link->setPartnerAccountID(accountID);
    EXPECT_TRUE(context().save().isOk());
    return link;
}

QStringList AccountFixture::activityActions() const
{
    QStringList actions;
    // A failed fetch reads as no entries; each entry reads as kind:action:title.
    for (const ActivityEvent *entry : context().fetch<ActivityEvent>().valueOr({}))
        actions.append(entry->entityKind() + u':' + entry->action() + u':' + entry->entityTitle());
    return actions;
}

qsizetype AccountFixture::queued(const QString &kind) const
{
    settle();
    const QList<SyncChangeRecorder::Change> changes = outbox();
    return std::count_if(changes.cbegin(), changes.cend(),
                         [&](const SyncChangeRecorder::Change &c) { return c.kind == kind; });
}
