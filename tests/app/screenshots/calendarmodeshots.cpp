/*
 * Photographs calendar views outside the main window: each is created from a line or two of inline
 * QML, placed in a bare window of its own and saved light and dark. saveModeViews seeds the store,
 * reads the day maps from it and builds the helper objects, then passes these as initial
 * properties to one saveCalendarView call after another. Some calls also bring a preparation that
 * works the view by keyboard before its pictures. Seeding has to come first, because the maps are
 * read from the store just once.
 */
#include "tests/app/screenshots/calendarmodeshots.h"

#include "app/calendar/calendarmonthscroller.h"
#include "app/integrations/externaleventpopovercontroller.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "platform/store/modelcontext.h"
#include "tests/app/screenshots/screenshotsaving.h"
#include "tests/app/support/calendarscene.h"
#include "tests/app/support/windowfixture.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// What a shot does with the shown view first: keys pressed in its window, say.
using Preparation = std::function<void(QQuickItem &view, QQuickWindow &window)>;

// Takes two pictures of one view instance, named with -light and -dark. The preparation runs once,
// before both, so a menu it opens must still be open for the second. QML that fails to load or
// whose root is not an item is reported as missed with the component's errors.
bool saveCalendarView(WindowFixture &fixture, QQmlEngine &engine, const QString &name, const QString &source,
                      const QVariantMap &properties, const QDir &folder, const Preparation &prepare = {})
{
    QQmlComponent component(&engine);
    // Inline QML has no file, so it is given a URL of its own; errors then name the view, and
    // relative paths have a base.
    component.setData(source.toUtf8(), QUrl(u"qrc:/screenshots/%1.qml"_s.arg(name)));
    QQuickWindow window;
    window.resize(960, 680);
    // Declared after the window, so the view is destroyed first. setParentItem below only places
    // the item in the scene; this pointer remains its owner.
    std::unique_ptr<QObject> view(component.createWithInitialProperties(properties));
    auto *item = qobject_cast<QQuickItem *>(view.get());
    if (!item)
        return Screenshots::missed(name, component.errorString());
    item->setParentItem(window.contentItem());
    // A window's content item does not stretch its children, so the view is given the 960 by 680
    // size by hand.
    item->setSize(window.size());
    window.show();
    // Keys and focus need a window that is up, hence the wait for exposure first. Settling
    // afterwards lets their effect finish before the first picture.
    if (prepare) {
        (void)QTest::qWaitForWindowExposed(&window);
        prepare(*item, window);
        WindowFixture::settle();
    }
    bool ok = true;
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        // A bare window does not follow the theme, so its background is set anew for each
        // appearance.
        window.setColor(fixture.theme.windowColor());
        ok &= Screenshots::save(&window, folder, name + u'-' + mode);
    }
    return ok;
}
} // namespace

bool CalendarShots::saveModeViews(WindowFixture &fixture, const QDir &folder)
{
    CalendarScene::seed(fixture);
    ModelContext &context = fixture.container->mainContext();
    // The objects from here to the scroller are handed to QML as plain pointers. They are declared
    // before the engine and so outlive it and the views that use them.
    AppleCalendarProvider provider;
    CalendarSyncService sync(provider);
    ExternalEventPopoverController popover(context, sync, fixture.theme);
    CalendarMonthScroller scroller(
        TimerSource::system(), [] { return std::chrono::milliseconds(0); }, [] { return false; });
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    // Read once and shared by the year, month and agenda views; tasks or events added later would
    // not be in it.
    const QVariantMap maps = CalendarScene::dayMaps(context);
    const QDateTime anchor = fixture.calendar.at(2026, 3, 11, 10, 0);
    fixture.settings.setShowWeekNumbers(true);

    bool ok = saveCalendarView(fixture, engine, u"calendar-year"_s, u"import Quorvale\nCalendarYearView {}\n"_s,
                               { { u"anchor"_s, anchor }, { u"busyDays"_s, maps.value(u"busyDays"_s) } }, folder);
    ok &= saveCalendarView(fixture, engine, u"calendar-month"_s, u"import Quorvale\nCalendarMonthView {}\n"_s,
                           { { u"anchor"_s, anchor },
                             { u"scroller"_s, QVariant::fromValue(&scroller) },
                             { u"tasksByDay"_s, maps.value(u"tasksByDay"_s) },
                             { u"externalByDay"_s, maps.value(u"externalByDay"_s) },
                             { u"eventPopoverController"_s, QVariant::fromValue(&popover) } },
                           folder);
    // By keyboard: the current day two days on, with its ring, and then its menu.
    const auto pressKeys = [](const QList<Qt::Key> &keys) {
        // The keys are copied into the returned function, because it runs only inside
        // saveCalendarView, after pressKeys has returned.
        return [keys](QQuickItem &view, QQuickWindow &window) {
            // The tab reason makes focus arrive as it does from the keyboard, which is what
            // controls look at to decide on a focus ring.
            view.forceActiveFocus(Qt::TabFocusReason);
            for (const Qt::Key key : keys)
                QTest::keyClick(&window, key);
        };
    };
    // The month view's properties once more, shared by the two keyboard pictures. With 11 March as
    // anchor, two presses of Right lead to 13 March, and the Menu key then acts on that day.
    const QVariantMap monthProperties { { u"anchor"_s, anchor },
                                        { u"scroller"_s, QVariant::fromValue(&scroller) },
                                        { u"tasksByDay"_s, maps.value(u"tasksByDay"_s) },
                                        { u"externalByDay"_s, maps.value(u"externalByDay"_s) },
                                        { u"eventPopoverController"_s, QVariant::fromValue(&popover) } };
    ok &= saveCalendarView(fixture, engine, u"calendar-month-keys"_s, u"import Quorvale\nCalendarMonthView {}\n"_s,
                           monthProperties, folder, pressKeys({ Qt::Key_Right, Qt::Key_Right }));
    ok &= saveCalendarView(fixture, engine, u"calendar-month-daymenu"_s, u"import Quorvale\nCalendarMonthView {}\n"_s,
                           monthProperties, folder, pressKeys({ Qt::Key_Right, Qt::Key_Right, Qt::Key_Menu }));
    ok &= saveCalendarView(fixture, engine, u"calendar-agenda"_s, u"import Quorvale\nCalendarAgendaView {}\n"_s,
                           { { u"anchor"_s, anchor },
                             { u"tasksByDay"_s, maps.value(u"tasksByDay"_s) },
                             { u"externalByDay"_s, maps.value(u"externalByDay"_s) },
                             { u"busyByDay"_s, maps.value(u"busyByDay"_s) },
                             { u"eventPopoverController"_s, QVariant::fromValue(&popover) } },
                           folder);
    // Nothing listed from a day far on, with the keys on what the agenda says instead.
    ok &= saveCalendarView(fixture, engine, u"calendar-agenda-empty-keys"_s,
                           u"import Quorvale\nCalendarAgendaView {}\n"_s,
                           { { u"anchor"_s, fixture.calendar.at(2031, 7, 1, 9, 0) },
                             { u"tasksByDay"_s, maps.value(u"tasksByDay"_s) },
                             { u"externalByDay"_s, maps.value(u"externalByDay"_s) },
                             { u"busyByDay"_s, maps.value(u"busyByDay"_s) },
                             { u"eventPopoverController"_s, QVariant::fromValue(&popover) } },
                           folder, pressKeys({}));
    // saveCalendarView stretches the root item to the window. Inside a plain Item the tab keeps
    // its own width of 460 and reaches from x = 24 to 484.
    ok &= saveCalendarView(
        fixture, engine, u"settings-calendar"_s,
        u"import QtQuick\nimport Quorvale\nItem { SettingsCalendarTab { x: 24; y: 24; width: 460 } }\n"_s, {}, folder);
    // Week numbers were switched on for these views, and saveCalendarView ends each time in dark,
    // so both are set back for later pictures.
    fixture.settings.setShowWeekNumbers(false);
    fixture.theme.setAppearanceMode(u"light"_s);
    return ok;
}
