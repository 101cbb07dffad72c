/*
 * Runs each keychain operation as a QtKeychain job and suspends the calling coroutine until the
 * job has finished. The service name given at construction goes into every job, with the account
 * as its key.
 */
#include "platform/keychain/secretservicekeychain.h"

#include <QCoroSignal>
#include <memory>
#include <qt6keychain/keychain.h>

namespace {
// A job of the service for one account, owned by the coroutine that runs it.
template<typename Job> std::unique_ptr<Job> makeJob(const QString &service, const QString &account)
{
    auto job = std::make_unique<Job>(service);
    // Jobs delete themselves after finishing by default, which would clash with the unique_ptr and
    // with reading the result afterwards.
    job->setAutoDelete(false);
    job->setKey(account);
    return job;
}

QCoro::Task<QKeychain::Error> run(QKeychain::Job &job)
{
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
    co_return job.error();
}
} // namespace

SecretServiceKeychain::SecretServiceKeychain(const QString &service)
    : m_service(service)
{
}

QCoro::Task<std::optional<QString>> SecretServiceKeychain::get(QString account)
{
    const auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, account);
    if (co_await run(*job) != QKeychain::NoError)
        co_return std::nullopt;
    co_return job->textData();
}

QCoro::Task<bool> SecretServiceKeychain::set(QString value, QString account)
{
    // The outcome is ignored, since there may be no old item. If the write then fails, the old
    // secret is already gone.
    co_await run(*makeJob<QKeychain::DeletePasswordJob>(m_service, account));
    const auto job = makeJob<QKeychain::WritePasswordJob>(m_service, account);
    job->setTextData(value);
    co_return co_await run(*job) == QKeychain::NoError;
}

QCoro::Task<bool> SecretServiceKeychain::remove(QString account)
{
    const QKeychain::Error error = co_await run(*makeJob<QKeychain::DeletePasswordJob>(m_service, account));
    // An item that was never there counts as removed.
    co_return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}
