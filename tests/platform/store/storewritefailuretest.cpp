#include "tests/platform/store/storefixture.h"

#include <QSignalSpy>
#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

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
    ModelContext &context = open();
    auto *sample = context.insert(new Sample(u"before"_s));
    ASSERT_TRUE(context.save().isOk());
    const QUuid id = sample->id();
    context.setAutosaveDelay(5);
    context.setAutosaveEnabled(true);
    QSignalSpy failed(&context, &ModelContext::saveFailed);
    QSignalSpy saved(&context, &ModelContext::saved);

    FileSizeLimit limit;
    sample->setText(QString(20000, u'x'));
    ASSERT_TRUE(failed.wait(1000));
    const auto kind = failed.constFirst().at(1).value<StoreErrorKind>();
    EXPECT_FALSE(isDamage(kind)) << failed.constFirst().at(0).toString().toStdString();
    EXPECT_TRUE(context.hasChanges());
    // Nobody saves by hand: the retry comes by itself, and again after a longer wait.
    ASSERT_TRUE(failed.wait(1000));
    EXPECT_TRUE(saved.isEmpty());

    limit.lift();
    ASSERT_TRUE(saved.wait(2000));
    EXPECT_FALSE(context.hasChanges());
    close();
    EXPECT_EQ(open().find<Sample>(id)->text(), QString(20000, u'x'));
}
