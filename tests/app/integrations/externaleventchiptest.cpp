/*
 * Checks what an external event's chip shows and that clicking it opens the popover on the same
 * event. The controller tests put an event, its calendar and, where wanted, an account into the
 * fixture's store and read the chip controller directly. The view test builds the QML chip in a
 * real window instead, hands it the event and a popover controller as initial properties, and
 * drives it with the mouse.
 */
#include "app/integrations/externaleventchipcontroller.h"
#include "app/integrations/externaleventpopovercontroller.h"
#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/printers.h"
#include "tests/support/qmlwarningcapture.h"
#include "tests/support/servicesfixture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class ExternalEventChipTest : public ServicesFixture {
protected:
    // An event of a calendar of the given provider; no provider: its calendar lost its account.
    ExternalEvent *eventOf(const QString &title, const std::optional<QString> &provider)
    {
        // The title is part of both ids, so events with different titles can share one test's
        // store. The colour goes in as bare hex digits; the chip is expected to give it back as a
        // colour with "#" in front.
        auto *calendar = context().insert(new ExternalCalendar(u"cal-"_s + title, u"Team"_s, u"FF9500"_s));
        if (provider)
            calendar->setAccount(context().insert(new CalendarAccount(*provider, u"Account"_s)));
        const QDateTime start = Clock::now().addSecs(3600);
        auto *event = context().insert(new ExternalEvent(u"ev-"_s + title, title, start, start.addSecs(1800), false));
        event->setCalendar(calendar);
        return event;
    }
};
} // namespace

TEST_F(ExternalEventChipTest, ShowsTheProviderTitleAndCalendar)
{
    struct Case {
        const char *name;
        QString title;
        std::optional<QString> provider;
        QString symbol;
        QString titleText;
        QString toolTip;
    };
    // An empty title is replaced in the title text only: the tool tip joins the raw title and the
    // calendar name, so it then begins with the space before the dot. Without an account the
    // symbol is the same as for "apple".
    const Case cases[] = {
        { "a sample calendar of the web service", u"Stand-up"_s, u"google"_s, u"g.circle.fill"_s, u"Stand-up"_s,
          u"Stand-up \u00B7 Team"_s },
        { "a calendar on this computer", u"Dentist"_s, u"apple"_s, u"calendar"_s, u"Dentist"_s,
          u"Dentist \u00B7 Team"_s },
        { "a work calendar", u"Review"_s, u"work"_s, u"briefcase.fill"_s, u"Review"_s, u"Review \u00B7 Team"_s },
        { "a calendar that lost its account", u"Lunch"_s, std::nullopt, u"calendar"_s, u"Lunch"_s,
          u"Lunch \u00B7 Team"_s },
        { "an empty title", QString(), u"apple"_s, u"calendar"_s, u"(No title)"_s, u" \u00B7 Team"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExternalEventChipController chip;
        chip.setEvent(eventOf(c.title, c.provider));
        EXPECT_EQ(chip.providerSymbol(), c.symbol);
        EXPECT_EQ(chip.titleText(), c.titleText);
        EXPECT_EQ(chip.toolTipText(), c.toolTip);
        EXPECT_EQ(chip.displayColor(), QColor(u"#FF9500"_s));
    }
}

TEST_F(ExternalEventChipTest, FollowsEditsOfItsEvent)
{
    ExternalEventChipController chip;
    ExternalEvent *event = eventOf(u"Yoga"_s, u"apple"_s);
    chip.setEvent(event);
    // The edit comes after setEvent() and no second call follows, so a title copied once at that
    // moment would fail here.
    event->setTitle(u"Evening yoga"_s);
    EXPECT_EQ(chip.titleText(), u"Evening yoga"_s);
}

TEST(ExternalEventChipViewTest, AClickOpensThePopoverOverItsEvent)
{
    // Capturing starts before the window and the engine exist, so warnings from their creation
    // count in the final check too.
    const QmlWarningCapture warnings;
    WindowFixture fixture;
    ModelContext &context = fixture.container->mainContext();
    auto *calendar = context.insert(new ExternalCalendar(u"cal-team"_s, u"Team"_s, u"FF9500"_s));
    calendar->setAccount(context.insert(new CalendarAccount(u"google"_s, u"Account"_s)));
    const QDateTime start = Clock::now().addSecs(3600);
    auto *event = context.insert(new ExternalEvent(u"ev-planning"_s, u"Planning"_s, start, start.addSecs(1800), false));
    event->setCalendar(calendar);
    // Locals are destroyed in reverse order, so these objects outlive the chip, which holds a
    // pointer to the popover controller.
    AppleCalendarProvider provider;
    CalendarSyncService sync(provider);
    ExternalEventPopoverController popoverController(context, sync, fixture.theme);

    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Quorvale\nExternalEventChip { width: 160 }\n",
                      QUrl(u"qrc:/tests/Chip.qml"_s));
    QQuickWindow window;
    window.resize(320, 480);
    std::unique_ptr<QObject> created(
        component.createWithInitialProperties({ { u"event"_s, QVariant::fromValue<QObject *>(event) },
                                                { u"popoverController"_s, QVariant::fromValue(&popoverController) } }));
    auto *chip = qobject_cast<QQuickItem *>(created.get());
    // The cast gives null when the QML does not compile or its root is no item; the component's
    // error text then says why.
    ASSERT_TRUE(chip) << qPrintable(component.errorString());
    // This sets the visual parent only; the unique_ptr still owns the chip and deletes it before
    // the window goes.
    chip->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto *title = chip->findChild<QQuickItem *>(u"chipTitle"_s);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), u"Planning"_s);
    // The chip is 160 wide and sits at the window's origin, so x = 80 and half its height hit its
    // middle.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(80, int(chip->height() / 2)));
    QObject *popover = chip->findChild<QObject *>(u"chipPopover"_s);
    ASSERT_TRUE(popover);
    // The property is polled while events are processed, because the popover need not be open when
    // the click returns.
    EXPECT_TRUE(QTest::qWaitFor([popover] { return popover->property("opened").toBool(); }));
    EXPECT_EQ(popoverController.event(), event);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}
