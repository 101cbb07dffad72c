/*
 * Checks the wording of sync states and the dot that shows them. The first test passes fixed
 * statuses straight to the text functions; the second drives a real engine and theme through the
 * controller and reads back its text, colour and change signal.
 */
#include "app/window/syncstatustext.h"

#include "app/window/syncstatusdotcontroller.h"
#include "core/services/shell/localaccount.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sync/syncengine.h"
#include "core/support/theme/thememanager.h"
#include "platform/memoryuserdefaults.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SyncStatusTextTest, EachStatusHasItsTooltipAndSpokenText)
{
    // The expected tooltip converts this UTC time to local time, so the test holds in any time
    // zone; the fixed locale pins the short time format.
    const QDateTime lastSync(QDate(2026, 3, 10), QTime(14, 5), Qt::UTC);
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    struct Case {
        SyncStatus status;
        std::optional<QDateTime> lastSyncAt;
        QString help;
        QString label;
    };
    // Every case is passed a count of 3, but only the offline tooltip shows it. A last sync time
    // extends the idle tooltip and leaves the spoken label as it was.
    const Case cases[] = {
        { SyncStatus::disabled(), std::nullopt, u"Sync is off"_s, u"Sync status: Sync off"_s },
        { SyncStatus::offline(), std::nullopt, u"Offline — 3 change(s) queued"_s,
          u"Sync status: Offline — changes saved locally"_s },
        { SyncStatus::idle(), std::nullopt, u"Synced"_s, u"Sync status: Synced"_s },
        { SyncStatus::idle(), lastSync,
          u"Synced · "_s + locale.toString(lastSync.toLocalTime().time(), QLocale::ShortFormat),
          u"Sync status: Synced"_s },
        { SyncStatus::syncing(), std::nullopt, u"Syncing…"_s, u"Sync status: Syncing…"_s },
        { SyncStatus::error(u"Signed out. Please sign in again."_s), std::nullopt,
          u"Signed out. Please sign in again."_s, u"Sync status: Signed out. Please sign in again."_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.help.toStdString());
        EXPECT_EQ(SyncStatusText::helpText(c.status, 3, c.lastSyncAt, locale), c.help);
        EXPECT_EQ(SyncStatusText::accessibleLabel(c.status), c.label);
    }
}

TEST(SyncStatusDotControllerTest, SyncOffShowsAFaintDotThatFollowsTheSurface)
{
    // One defaults store backs the settings, theme and engine. Locals are destroyed in reverse
    // order, so the controller goes before the engine and theme it was built on.
    MemoryUserDefaults defaults;
    SettingsStore settings(defaults);
    ThemeManager theme(defaults);
    LocalAccount localAccount;
    SyncEngine engine { localAccount, settings, defaults, TimerSource::system() };
    SyncStatusDotController dot(engine, theme);
    QSignalSpy changed(&dot, &SyncStatusDotController::changed);

    // rgb() leaves out alpha, so hue and faintness are checked apart: an opaque text colour gives
    // a dot alpha near 0.35. The 0.002 tolerance covers rounding to 8 bits, at most about 0.00196.
    engine.updateStatus();
    EXPECT_EQ(dot.helpText(), u"Sync is off"_s);
    EXPECT_EQ(dot.accessibleLabel(), u"Sync status: Sync off"_s);
    EXPECT_EQ(dot.color().rgb(), theme.secondaryTextColor().rgb());
    EXPECT_NEAR(dot.color().alphaF(), theme.secondaryTextColor().alphaF() * 0.35, 0.002);

    // The spy has counted since before updateStatus(), so that call and this switch together must
    // emit exactly one signal.
    theme.setAppearanceMode(u"dark"_s);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(dot.color().rgb(), theme.secondaryTextColor().rgb());
}
