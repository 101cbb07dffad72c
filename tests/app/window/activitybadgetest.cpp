/*
 * Checks when the badge for a partner's unseen activity shows and when it clears. Each test fills
 * an in-memory store with accounts and events, opens a badge on it and reads the badge's flag. The
 * time of the last look at the feed, kept in the user defaults, divides seen events from new ones.
 * Presenting the feed through AppState moves that time forward, while a change to the store after
 * the badge is open is followed by a call to refresh().
 */
#include "app/window/activitybadge.h"

#include "core/models/activityevent.h"
#include "core/models/quorvaleschema.h"
#include "core/models/useraccount.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/localaccount.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sync/syncengine.h"
#include "platform/jsoncoding.h"
#include "platform/memoryuserdefaults.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"
#include "tests/support/fakeclock.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The clock stands still at this moment, so the time stored on opening the feed can be compared
// exactly.
const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);

// A store, the navigation state and the engine a window's badge watches.
struct BadgeWorld {
    // The context is a reference into the container, so the container has to be declared, and
    // therefore built, before it.
    BadgeWorld()
        : container(ModelContainer::inMemory(QuorvaleSchema::current()).takeValue())
        , context(container->mainContext())
    {
    }

    QUuid account(bool isMe)
    {
        return context.insert(new UserAccount(u"someone@example.com"_s, u"Someone"_s, u"4772FA"_s, isMe))->id();
    }
    // The creation time is set after the insert, so a test chooses an event's age; by default it
    // is a minute old.
    void event(std::optional<QUuid> author, const QDateTime &at = now.addSecs(-60))
    {
        context.insert(new ActivityEvent(u"task"_s, std::nullopt, u"Pay rent"_s, u"edited"_s, {}, author))
            ->setCreatedAt(at);
    }
    // A badge as a window makes it, after its first refresh.
    std::unique_ptr<ActivityBadge> openBadge()
    {
        auto badge = std::make_unique<ActivityBadge>(context, appState, engine, defaults);
        // Lets work that waits for the event loop run before a test reads the badge.
        QCoreApplication::processEvents();
        return badge;
    }

    // Members are built in this order and destroyed in reverse, so each must stay below those its
    // constructor takes.
    FakeClock clock { now };
    MemoryUserDefaults defaults;
    SettingsStore settings { defaults };
    AppState appState { settings };
    LocalAccount localAccount;
    SyncEngine engine { localAccount, settings, defaults, TimerSource::system() };
    std::unique_ptr<ModelContainer> container;
    ModelContext &context;
};

class ActivityBadgeTest : public ::testing::Test, public BadgeWorld { };
} // namespace

TEST(ActivityBadgeCasesTest, OnlyEventsOfSomeoneElseRaiseTheBadge)
{
    struct Case {
        const char *name;
        bool ownAccount;
        enum { Partner, Me, Nobody } author;
        bool shown;
    };
    const Case cases[] = {
        { "partner's event", true, Case::Partner, true },
        { "own event", true, Case::Me, false },
        { "event without author", true, Case::Nobody, false },
        { "no own account, authored event", false, Case::Partner, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row, so one row's accounts and events can't raise the badge in the
        // next.
        BadgeWorld fixture;
        // Without an own account this id belongs to nobody in the store; that row's event is the
        // partner's.
        const QUuid me = c.ownAccount ? fixture.account(true) : QUuid::createUuid();
        const QUuid partner = fixture.account(false);
        fixture.event(c.author == Case::Partner  ? std::optional(partner)
                          : c.author == Case::Me ? std::optional(me)
                                                 : std::nullopt);

        const auto badge = fixture.openBadge();

        EXPECT_EQ(badge->hasUnseenPartnerActivity(), c.shown);
        EXPECT_EQ(badge->accessibleLabel(), c.shown ? u"Activity, new partner updates"_s : u"Activity"_s);
    }
}

TEST_F(ActivityBadgeTest, OpeningTheFeedMarksEverythingSeenUntilANewerEventArrives)
{
    account(true);
    const QUuid partner = account(false);
    event(partner);
    const auto badge = openBadge();
    ASSERT_TRUE(badge->hasUnseenPartnerActivity());

    // No refresh() follows, so the badge has to clear through the state change itself.
    appState.setActivityPresented(true);

    EXPECT_FALSE(badge->hasUnseenPartnerActivity());
    EXPECT_EQ(defaults.value(ActivityBadge::lastSeenKey.toString()), QVariant(JsonCoding::toReferenceSeconds(now)));

    // Half a minute later than the stored time, so this event is new while the first one, a minute
    // before it, stays seen.
    event(partner, now.addSecs(30));
    badge->refresh();
    EXPECT_TRUE(badge->hasUnseenPartnerActivity());
}

TEST_F(ActivityBadgeTest, EventsBeforeTheLastOpeningDoNotCount)
{
    event(account(false), now.addSecs(-3600));
    // Stored before the badge opens, so its first refresh already finds the hour-old event 59
    // minutes older than the last look.
    defaults.setValue(ActivityBadge::lastSeenKey.toString(), JsonCoding::toReferenceSeconds(now.addSecs(-60)));

    EXPECT_FALSE(openBadge()->hasUnseenPartnerActivity());
}

TEST_F(ActivityBadgeTest, FailedFetchClearsTheBadge)
{
    event(account(false));
    const auto badge = openBadge();
    ASSERT_TRUE(badge->hasUnseenPartnerActivity());

    // Set once the badge is up, so that the refresh below meets the failure. The event is still
    // there and unseen, which leaves the failed fetch as the reason the badge clears.
    context.failNextFetch(u"disk gone"_s);
    badge->refresh();

    EXPECT_FALSE(badge->hasUnseenPartnerActivity());
}
