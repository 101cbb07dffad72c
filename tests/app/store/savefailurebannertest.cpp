#include "platform/store/modelcontext.h"
#include "platform/store/saveorkeeppending.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"
#include "tests/support/storefailures.h"
#include "tests/support/taskbuilder.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class SaveFailureBannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        context().setAutosaveEnabled(false);
        m_window = m_fixture.openWindow();
        ASSERT_NE(m_window, nullptr);
    }

    // A quick-added task whose save fails as on a full disk.
    void addTaskOnAFullDisk()
    {
        TaskBuilder(context()).titled(u"Book hotel"_s).build();
        context().failNextSave(fullDiskMessage());
        saveOrKeepPending(context());
        WindowFixture::settle();
    }

    // What the views printed; the store's own log lines of the failed saves are not theirs.
    [[nodiscard]] QStringList viewWarnings() const { return m_capture.warnings().filter(u".qml"_s); }
    [[nodiscard]] ModelContext &context() { return m_fixture.container->mainContext(); }
    [[nodiscard]] QQuickItem *visible(const QString &name) const
    {
        return SceneItems::visibleNamed(m_window->contentItem(), name);
    }

    QmlWarningCapture m_capture;
    WindowFixture m_fixture;
    QQuickWindow *m_window = nullptr;
};
} // namespace

TEST_F(SaveFailureBannerTest, AFailedSaveShowsABannerWhoseTryAgainSavesTheChanges)
{
    EXPECT_EQ(visible(u"saveFailureRetry"_s), nullptr);

    addTaskOnAFullDisk();
    QQuickItem *message = visible(u"saveFailureMessage"_s);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->property("text").toString().contains(u"The disk is full."_s))
        << message->property("text").toString().toStdString();
    QQuickItem *retry = visible(u"saveFailureRetry"_s);
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(context().hasChanges());

    SceneItems::click(m_window, retry);
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(visible(u"saveFailureRetry"_s), nullptr);
    EXPECT_TRUE(viewWarnings().isEmpty()) << m_capture.report();
}

// Closing the last window doesn't quit, so it asks nothing: the changes stay pending for the
// next save while the application runs on.
TEST_F(SaveFailureBannerTest, ClosingTheLastWindowWithUnsavedChangesKeepsThem)
{
    addTaskOnAFullDisk();
    context().failNextSave(fullDiskMessage());
    m_window->close();
    m_window = nullptr;
    WindowFixture::settle();

    EXPECT_EQ(m_fixture.windows->count(), 0);
    EXPECT_TRUE(context().hasChanges());
    EXPECT_FALSE(m_fixture.windows->saveFailure().quitConfirmationPresented());
    EXPECT_TRUE(viewWarnings().isEmpty()) << m_capture.report();
}
