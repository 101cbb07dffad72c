#include "tests/platform/store/storefixture.h"

#include <QSignalSpy>
#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Makes the system refuse every write that would grow a file past its first byte, as a full disk
// does, while it lives.
class FileSizeLimit {
public:
    FileSizeLimit()
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = m_saved;
        tight.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    void lift()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_saved {};
    void (*m_previousHandler)(int) = nullptr;
};
} // namespace

TEST_F(StoreFixture, RefusedWriteKeepsTheChangesAndAutosaveRetriesUntilItSucceeds)
{
    ModelContext &context = open(m_timers);
    auto *sample = context.insert(new Sample(u"before"_s));
    ASSERT_TRUE(context.save().isOk());
    const QUuid id = sample->id();
    context.setAutosaveDelay(5);
    context.setAutosaveEnabled(true);
    QSignalSpy failed(&context, &ModelContext::saveFailed);
    QSignalSpy saved(&context, &ModelContext::saved);

    FileSizeLimit limit;
    sample->setText(QString(20000, u'x'));
    m_timers.advance(5ms);
    ASSERT_EQ(failed.size(), 1);
    const auto kind = failed.constFirst().at(1).value<StoreErrorKind>();
    EXPECT_FALSE(isDamage(kind)) << failed.constFirst().at(0).toString().toStdString();
    EXPECT_TRUE(context.hasChanges());
    // Nobody saves by hand: the retry comes by itself, each after twice the wait of the one before.
    const struct {
        std::chrono::milliseconds wait;
        qsizetype failures;
    } retries[] = { { 10ms, 2 }, { 20ms, 3 }, { 40ms, 4 } };
    for (const auto &retry : retries) {
        SCOPED_TRACE(retry.wait.count());
        m_timers.advance(retry.wait - 1ms);
        EXPECT_EQ(failed.size(), retry.failures - 1);
        m_timers.advance(1ms);
        EXPECT_EQ(failed.size(), retry.failures);
    }
    EXPECT_TRUE(saved.isEmpty());

    // Space comes back: the next retry, not an edit, writes the changes.
    limit.lift();
    m_timers.advance(79ms);
    EXPECT_TRUE(saved.isEmpty());
    m_timers.advance(1ms);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_FALSE(context.hasChanges());
    // The next edit waits only the usual delay again.
    sample->setSmall(7);
    m_timers.advance(5ms);
    EXPECT_EQ(saved.size(), 2);
    EXPECT_EQ(failed.size(), 4);
    close();
    EXPECT_EQ(open().find<Sample>(id)->text(), QString(20000, u'x'));
}

TEST_F(StoreFixture, TheRetryWaitStopsGrowingAtAMinute)
{
    ModelContext &context = open(m_timers);
    context.setAutosaveDelay(5);
    context.setAutosaveEnabled(true);
    QSignalSpy failed(&context, &ModelContext::saveFailed);
    QSignalSpy saved(&context, &ModelContext::saved);

    FileSizeLimit limit;
    context.insert(new Sample(QString(20000, u'y')));
    // 5 ms, then waits of 10 ms doubling up to 40,960 ms: 14 failures in 81,915 ms.
    m_timers.advance(81915ms);
    ASSERT_EQ(failed.size(), 14);
    // From there on one a minute.
    m_timers.advance(59999ms);
    EXPECT_EQ(failed.size(), 14);
    m_timers.advance(1ms);
    EXPECT_EQ(failed.size(), 15);
    m_timers.advance(60s);
    EXPECT_EQ(failed.size(), 16);
    limit.lift();
    m_timers.advance(60s);
    EXPECT_EQ(saved.size(), 1);
    EXPECT_FALSE(context.hasChanges());
}
