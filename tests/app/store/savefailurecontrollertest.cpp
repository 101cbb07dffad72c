#include "app/store/savefailurecontroller.h"

#include "platform/store/modelcontext.h"
#include "platform/store/saveorkeeppending.h"
#include "tests/support/fakeclock.h"
#include "tests/support/manualtimers.h"
#include "tests/support/memorystore.h"
#include "tests/support/storefailures.h"
#include "tests/support/taskbuilder.h"
#include "tests/support/zonedcalendar.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
class SaveFailureControllerTest : public ::testing::Test {
protected:
    // An edit that waits to be saved.
    void edit() { TaskBuilder(m_store.context()).titled(u"Book the hotel"_s).build(); }
    void failNextSave() { context().failNextSave(fullDiskMessage()); }
    [[nodiscard]] ModelContext &context() const { return m_store.context(); }

    const ZonedCalendar m_calendar { "Europe/Berlin" };
    const FakeClock m_clock { m_calendar.at(2026, 3, 11, 10, 0) };
    ManualTimers m_timers;
    MemoryStore m_store { m_timers };
    int m_quits = 0;
    SaveFailureController m_controller { m_store.context(), [this] { ++m_quits; } };
};
} // namespace

TEST_F(SaveFailureControllerTest, AFailedSaveShowsWhyUntilTryingAgainSucceeds)
{
    QSignalSpy changed(&m_controller, &SaveFailureController::failedChanged);
    edit();
    failNextSave();
    saveOrKeepPending(context());

    EXPECT_TRUE(m_controller.failed());
    EXPECT_TRUE(m_controller.message().contains(u"The disk is full."_s)) << m_controller.message().toStdString();
    EXPECT_TRUE(m_controller.message().contains(u"database or disk is full"_s));
    EXPECT_TRUE(context().hasChanges());
    EXPECT_EQ(changed.size(), 1);

    m_controller.retry();
    EXPECT_FALSE(m_controller.failed());
    EXPECT_TRUE(m_controller.message().isEmpty());
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(changed.size(), 2);
}

TEST_F(SaveFailureControllerTest, TheContextsOwnRetryClearsTheFailureWhenSpaceReturns)
{
    context().setAutosaveDelay(5);
    context().setAutosaveEnabled(true);
    edit();
    failNextSave();
    saveOrKeepPending(context());
    ASSERT_TRUE(m_controller.failed());

    // The context tries again by itself after twice its delay; nobody presses "Try Again".
    QSignalSpy saved(&context(), &ModelContext::saved);
    m_timers.advance(9ms);
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_TRUE(m_controller.failed());
    m_timers.advance(1ms);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_FALSE(m_controller.failed());
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(SaveFailureControllerTest, QuitSavesFirstAndAsksOnlyWhenChangesWouldBeLost)
{
    struct Case {
        const char *name;
        bool edited;
        bool saveFails;
        bool quitsAtOnce;
    };
    for (const Case &c :
         { Case { "nothing pending", false, false, true }, Case { "pending changes that save", true, false, true },
           Case { "pending changes that can't be saved", true, true, false } }) {
        SCOPED_TRACE(c.name);
        MemoryStore store;
        int quits = 0;
        SaveFailureController controller(store.context(), [&quits] { ++quits; });
        if (c.edited)
            TaskBuilder(store.context()).titled(u"Pack"_s).build();
        if (c.saveFails)
            store.context().failNextSave(u"disk I/O error"_s);

        controller.requestQuit();
        EXPECT_EQ(quits, c.quitsAtOnce ? 1 : 0);
        EXPECT_EQ(controller.quitConfirmationPresented(), !c.quitsAtOnce);
        EXPECT_EQ(controller.failed(), c.saveFails);
        EXPECT_EQ(store.context().hasChanges(), c.saveFails);
    }
}

TEST_F(SaveFailureControllerTest, TheQuitConfirmationTriesAgainQuitsAnywayOrStays)
{
    edit();
    failNextSave();
    m_controller.requestQuit();
    ASSERT_TRUE(m_controller.quitConfirmationPresented());

    // Cancel: the application stays, with the changes pending and the banner up.
    m_controller.cancelQuit();
    EXPECT_FALSE(m_controller.quitConfirmationPresented());
    EXPECT_TRUE(m_controller.failed());
    EXPECT_EQ(m_quits, 0);

    // Trying again while the disk is still full keeps asking.
    failNextSave();
    m_controller.requestQuit();
    EXPECT_TRUE(m_controller.quitConfirmationPresented());
    EXPECT_EQ(m_quits, 0);

    // Once a save succeeds there is nothing to lose: the quit goes ahead.
    m_controller.retry();
    EXPECT_FALSE(m_controller.quitConfirmationPresented());
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(m_quits, 1);
}

TEST_F(SaveFailureControllerTest, QuitAnywayQuitsWithoutAskingAgain)
{
    edit();
    failNextSave();
    m_controller.requestQuit();
    ASSERT_TRUE(m_controller.quitConfirmationPresented());

    m_controller.quitAnyway();
    EXPECT_EQ(m_quits, 1);
    EXPECT_FALSE(m_controller.quitConfirmationPresented());
    // The windows closing on the way out don't ask again.
    failNextSave();
    EXPECT_TRUE(m_controller.confirmQuit());
}
