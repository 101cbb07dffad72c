#include "app/integrations/integrationscontroller.h"
#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/calendarfixtures.h"
#include "tests/support/qmlwarningcapture.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The integrations page on its own, as it is shown: this computer's calendars connected and
// imported, the account's card opened on its one calendar.
class IntegrationsPaneViewTest : public ::testing::Test {
protected:
    IntegrationsPaneViewTest()
    {
        // Opening a window publishes the services the page binds to.
        if (!fixture.openWindow())
            ADD_FAILURE() << warnings.report();
        (void)files.collection(u"cals/home"_s, { u"floating.ics"_s }, u"Home"_s);
        provider.setSources({ files.path(u"cals"_s) });
        engine.addImportPath(u"qrc:/qt/qml"_s);
        view.setInitialProperties({ { u"controller"_s, QVariant::fromValue(&controller) } });
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setSource(QUrl(u"qrc:/qt/qml/Quorvale/qml/Integrations/CalendarIntegrationsPane.qml"_s));
        view.resize(560, 720);
        view.show();
        waitForSyncs();
        if (CalendarAccount *account = systemAccount())
            controller.toggleExpanded(account);
        WindowFixture::settle();
    }

    [[nodiscard]] ModelContext &context() const { return fixture.container->mainContext(); }
    [[nodiscard]] CalendarAccount *systemAccount() const
    {
        for (CalendarAccount *account : context().fetch<CalendarAccount>().valueOr({})) {
            if (account->provider() == u"apple"_s)
                return account;
        }
        return nullptr;
    }
    [[nodiscard]] ExternalCalendar *homeCalendar() const
    {
        const QList<ExternalCalendar *> calendars = context().fetch<ExternalCalendar>().valueOr({});
        return calendars.size() == 1 ? calendars.first() : nullptr;
    }
    void waitForSyncs()
    {
        // Generous: an import under a sanitizer on a busy machine takes seconds; the wait ends as it does.
        QTRY_VERIFY_WITH_TIMEOUT(sync.syncingAccountIDs().isEmpty() && !sync.isSyncingAll(), 30000);
        WindowFixture::settle();
    }
    [[nodiscard]] QQuickItem *visible(const QString &name) const
    {
        return SceneItems::visibleNamed(view.rootObject(), name);
    }
    void click(const QQuickItem *item) { SceneItems::click(&view, item); }

    QmlWarningCapture warnings;
    WindowFixture fixture;
    CalendarFixtures files;
    AppleCalendarProvider provider;
    CalendarSyncService sync { provider };
    IntegrationsController controller { context(), sync, provider, fixture.settings, fixture.defaults };
    QQmlEngine engine;
    QQuickView view { &engine, nullptr };
};
} // namespace

// The card's controls drive the account and its calendar: the check box hides the calendar, the
// drop-down's entry stops its sync, and the switch turns the account off.
TEST_F(IntegrationsPaneViewTest, TheCardsControlsChangeTheAccountAndItsCalendar)
{
    ASSERT_EQ(view.status(), QQuickView::Ready) << warnings.report();
    CalendarAccount *account = systemAccount();
    ExternalCalendar *calendar = homeCalendar();
    ASSERT_NE(account, nullptr);
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(account->isEnabled());

    QQuickItem *check = visible(u"calendarVisibleCheck"_s);
    ASSERT_NE(check, nullptr) << "the card lists its calendar";
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(check->property("helpText").toString(), u"Hide on calendar"_s);
    click(check);
    EXPECT_FALSE(calendar->isVisible());
    WindowFixture::settle();
    check = visible(u"calendarVisibleCheck"_s);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->property("helpText").toString(), u"Show on calendar"_s);

    QQuickItem *modes = visible(u"calendarSyncModeBox"_s);
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->property("displayText").toString(), u"One-way"_s);
    click(modes);
    auto *entries = modes->property("popup").value<QObject *>()->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(entries, nullptr);
    // The list grows to its entries over a few frames.
    QQuickItem *off = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (off = SceneItems::visibleButtonShowing(entries, u"Off"_s)) != nullptr; }, 3000));
    click(off);
    EXPECT_EQ(calendar->syncMode(), u"off"_s);

    click(visible(u"accountSwitch"_s));
    EXPECT_FALSE(account->isEnabled());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// A file the sync could not read shows as a line under its calendar; the line opens and closes
// the file's name, by mouse and from the keyboard.
TEST_F(IntegrationsPaneViewTest, AFileLeftOutShowsUnderItsCalendarWithItsNameOnRequest)
{
    ASSERT_EQ(view.status(), QQuickView::Ready) << warnings.report();
    EXPECT_EQ(visible(u"calendarProblemButton"_s), nullptr) << "nothing to report yet";
    CalendarFixtures::write(files.path(u"cals/home/no-uid.ics"_s),
                            CalendarFixtures::contentsOf(files.copy(u"no-uid.ics"_s)));
    controller.syncNow(systemAccount());
    waitForSyncs();
    // The store logs the file it left out; the view itself must stay silent.
    EXPECT_EQ(warnings.warnings().size(), 1) << warnings.report();
    warnings.clear();

    QQuickItem *problem = visible(u"calendarProblemButton"_s);
    ASSERT_NE(problem, nullptr) << "the calendar reports its unread file";
    const auto fileNames = [this] {
        QStringList names;
        for (QQuickItem *item : SceneItems::allVisible(view.rootObject(), [](const QQuickItem &candidate) {
                 return candidate.objectName() == u"calendarProblemFile"_s;
             }))
            names.append(item->property("text").toString());
        return names;
    };
    EXPECT_TRUE(fileNames().isEmpty());
    click(problem);
    WindowFixture::settle();
    EXPECT_EQ(fileNames(), QStringList { u"no-uid.ics"_s });

    problem = visible(u"calendarProblemButton"_s);
    problem->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&view, Qt::Key_Return);
    WindowFixture::settle();
    EXPECT_TRUE(fileNames().isEmpty());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}
