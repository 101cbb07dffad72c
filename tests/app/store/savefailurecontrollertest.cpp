/*
 * Drives the controller that turns failed saves, of the store or of the preferences, into one
 * failure state and one quit question. Failures are injected ahead of a save, and the tests then
 * follow the controller's flags, its message and a counter raised by its quit callback. A retry
 * can come from the user through the controller, or from the store and the preferences themselves
 * on manual timers that move only when a test advances them. The quit tests show that a request
 * saves first, asks only if that fails, and goes ahead as soon as a retry succeeds.
 */
#include "app/store/savefailurecontroller.h"

#include "platform/jsonfileuserdefaults.h"
#include "platform/memoryuserdefaults.h"
#include "platform/store/modelcontext.h"
#include "platform/store/saveorkeeppending.h"
#include "tests/support/fakeclock.h"
#include "tests/support/faultydisk.h"
#include "tests/support/manualtimers.h"
#include "tests/support/memorystore.h"
#include "tests/support/storefailures.h"
#include "tests/support/taskbuilder.h"
#include "tests/support/zonedcalendar.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// The order of the members matters: the timers come before the store and the preferences built on
// them, and the controller comes last because it takes both. Destruction runs the other way, so
// the controller goes before what it was given.
class SaveFailureControllerTest : public ::testing::Test {
protected:
    // An edit that waits to be saved.
    void edit() { TaskBuilder(m_store.context()).titled(u"Book the hotel"_s).build(); }
    // Arms a single failure: the save after the failed one goes through, so a test that needs two
    // failures in a row calls this twice.
    void failNextSave() { context().failNextSave(fullDiskMessage()); }
    [[nodiscard]] ModelContext &context() const { return m_store.context(); }

    const ZonedCalendar m_calendar { "Europe/Berlin" };
    const FakeClock m_clock { m_calendar.at(2026, 3, 11, 10, 0) };
    ManualTimers m_timers;
    MemoryStore m_store { m_timers };
    QTemporaryDir m_folder;
    const QString m_preferencesPath = QDir(m_folder.path()).filePath(u"preferences.json"_s);
    JsonFileUserDefaults m_defaults { m_preferencesPath, m_timers };
    int m_quits = 0;
    SaveFailureController m_controller { m_store.context(), m_defaults, [this] { ++m_quits; } };
};
} // namespace

TEST_F(SaveFailureControllerTest, AFailedSaveShowsWhyUntilTryingAgainSucceeds)
{
    // The spy counts changes of the flag: one when the save fails and a second when the retry
    // clears it.
    QSignalSpy changed(&m_controller, &SaveFailureController::failedChanged);
    edit();
    failNextSave();
    saveOrKeepPending(context());

    EXPECT_TRUE(m_controller.failed());
    EXPECT_TRUE(m_controller.message().contains(u"The disk is full."_s)) << m_controller.message().toStdString();
    // The message carries the store's own text as well as the plain sentence checked above.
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
    // With a delay of 5 the retry is due after 2 x 5 = 10 ms. Nine must bring nothing and the
    // tenth must save, which pins the back-off to the millisecond.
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
        // Each case gets a store and a controller of its own, because the last one ends with
        // changes still pending and a failure showing.
        MemoryStore store;
        MemoryUserDefaults defaults;
        int quits = 0;
        SaveFailureController controller(store.context(), defaults, [&quits] { ++quits; });
        if (c.edited)
            TaskBuilder(store.context()).titled(u"Pack"_s).build();
        if (c.saveFails)
            store.context().failNextSave(u"disk I/O error"_s);

        controller.requestQuit();
        // Edited and saving: the request saves, the callback runs once and nothing stays pending.
        // Edited and failing: the count stays 0, the question is up and the edit is still there.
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
    // Asking to quit tries the save anew each time. Without the second armed failure this request
    // would save the edit and quit.
    m_controller.requestQuit();
    EXPECT_TRUE(m_controller.quitConfirmationPresented());
    EXPECT_EQ(m_quits, 0);

    // Once a save succeeds there is nothing to lose: the quit goes ahead.
    m_controller.retry();
    // A successful retry while the question is up also carries out the quit that was waiting, so
    // the count goes from 0 to 1 without another request.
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
    // The edit is still unsaved and a failure is armed, yet the answer is yes: the decision to
    // quit anyway outlasts the closed question.
    EXPECT_TRUE(m_controller.confirmQuit());
}

// Preferences changed on a full disk follow the store's rule: kept, shown in the same banner,
// retried with the same back-off, and written once there is room again.
TEST_F(SaveFailureControllerTest, PreferencesChangedOnAFullDiskAreKeptShownAndWrittenOnceThereIsRoom)
{
    // Written while there is room, so the file holds 1 and can be told apart from the 2 that fails
    // to reach it below.
    m_defaults.setValue(u"weekStart"_s, qint64(1));
    ASSERT_FALSE(m_defaults.hasUnsavedChanges());
    {
        const FaultyDisk full(FaultyDisk::Fault::NoSpaceOnWrite);
        m_defaults.setValue(u"habitsEnabled"_s, false);
        m_defaults.setValue(u"weekStart"_s, qint64(2));
        EXPECT_TRUE(m_defaults.hasUnsavedChanges());
        EXPECT_TRUE(m_controller.failed());
        EXPECT_TRUE(m_controller.message().contains(u"No space left on device"_s))
            << m_controller.message().toStdString();
        // A second object reads the file itself: the failed write left the old value whole, while
        // the new one lives only in m_defaults.
        EXPECT_EQ(JsonFileUserDefaults(m_preferencesPath, m_timers).value(u"weekStart"_s), QVariant(qint64(1)));
        m_timers.advance(std::chrono::minutes(1));
        EXPECT_TRUE(m_controller.failed()) << "the retry fails while the disk is full";
    }

    // The back-off has grown past the first delay: the next try comes by itself, without the user.
    QSignalSpy saved(&m_defaults, &UserDefaults::saved);
    m_timers.advance(std::chrono::minutes(1));
    // One write carries both pending values, the flag and the week start; the reread below finds
    // them together.
    ASSERT_EQ(saved.size(), 1);
    EXPECT_FALSE(m_controller.failed());
    EXPECT_FALSE(m_defaults.hasUnsavedChanges());
    const JsonFileUserDefaults reread(m_preferencesPath, m_timers);
    EXPECT_EQ(reread.value(u"habitsEnabled"_s), QVariant(false));
    EXPECT_EQ(reread.value(u"weekStart"_s), QVariant(qint64(2)));
}

TEST_F(SaveFailureControllerTest, AQuitWithUnwrittenPreferencesAsksAndGoesAheadOnceTheyAreWritten)
{
    // The optional lets the fault end in the middle of the test: reset() destroys it and gives the
    // disk its room back.
    std::optional<FaultyDisk> full(std::in_place, FaultyDisk::Fault::NoSpaceToCreate);
    m_defaults.setValue(u"onboarding.done"_s, true);

    m_controller.requestQuit();
    // No store edit is pending here, so the unwritten preference alone is enough to raise the
    // question.
    EXPECT_TRUE(m_controller.quitConfirmationPresented());
    EXPECT_EQ(m_quits, 0);

    full.reset();
    m_controller.retry();
    EXPECT_EQ(m_quits, 1);
    EXPECT_FALSE(m_controller.quitConfirmationPresented());
    EXPECT_EQ(JsonFileUserDefaults(m_preferencesPath, m_timers).value(u"onboarding.done"_s), QVariant(true));
}

// The quit question says what a quit would cost: the store's unsaved edits are lost, while
// preferences that can't be written are kept for the next start.
TEST_F(SaveFailureControllerTest, TheQuitQuestionSaysWhatIsLostAndWhatIsKept)
{
    const QString lost = u"changes made since the last successful save are lost"_s;
    const QString kept = u"preferences are kept"_s;
    const struct {
        const char *name;
        bool storeFails;
        bool preferencesFail;
    } cases[] = { { "the store", true, false }, { "the preferences", false, true }, { "both", true, true } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore store;
        MemoryUserDefaults defaults;
        // The quit callback can be empty, since in these cases something fails and the request
        // ends in the question.
        SaveFailureController controller(store.context(), defaults, [] {});
        if (c.storeFails) {
            TaskBuilder(store.context()).titled(u"Pack"_s).build();
            store.context().failNextSave(u"disk I/O error"_s);
        }
        if (c.preferencesFail) {
            // The refusal is set up before the value changes, so that the change is already one
            // that can't be written.
            defaults.failWrites(u"No space left on device"_s);
            defaults.setValue(u"weekStart"_s, qint64(2));
        }

        controller.requestQuit();
        ASSERT_TRUE(controller.quitConfirmationPresented());
        const QString consequence = controller.quitConsequence();
        // Each phrase must appear exactly when its side failed: "the store" gives the loss without
        // the promise, "the preferences" the reverse, and "both" gives the two together.
        EXPECT_EQ(consequence.contains(lost), c.storeFails) << consequence.toStdString();
        EXPECT_EQ(consequence.contains(kept), c.preferencesFail) << consequence.toStdString();
    }
}
