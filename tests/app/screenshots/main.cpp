/*
 * Runs the app offscreen on a temporary store and walks it through its views, saving each as a
 * picture. main() makes one fixture and one window, and the helpers share them, so order matters:
 * a step finds the tasks, settings and section that earlier ones left, and has to undo what would
 * show in later pictures. Items that need a window of their own, such as the integrations pane and
 * the tray field, are loaded into small ones. Failures gather in `ok`, which becomes the exit code
 * at the end.
 */
#include "app/applicationshell.h"
#include "app/detail/attachmentscontroller.h"
#include "app/focus/groveminitimer.h"
#include "app/focus/pomodorocontroller.h"
#include "app/integrations/externaleventpopovercontroller.h"
#include "app/integrations/integrationscontroller.h"
#include "app/onboarding/onboardingcontroller.h"
#include "app/qmlsingletons.h"
#include "app/store/storefailurecontroller.h"
#include "app/store/storefailurewindow.h"
#include "app/tasks/taskviews.h"
#include "core/models/activityevent.h"
#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/listgroup.h"
#include "core/models/partnerlink.h"
#include "core/models/savedfilter.h"
#include "core/models/sidebaritem.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "core/support/texts/pluraltexts.h"
#include "platform/store/modelcontext.h"
#include "platform/store/saveorkeeppending.h"
#include "tests/app/screenshots/accountshots.h"
#include "tests/app/screenshots/calendarmodeshots.h"
#include "tests/app/screenshots/calendarshots.h"
#include "tests/app/screenshots/filedialogshots.h"
#include "tests/app/screenshots/keyshots.h"
#include "tests/app/screenshots/screenshotsaving.h"
#include "tests/app/screenshots/searchmatrixshots.h"
#include "tests/app/screenshots/settingsshots.h"
#include "tests/app/screenshots/textscaleshots.h"
#include "tests/app/screenshots/trayshots.h"
#include "tests/app/screenshots/windowmenushots.h"
#include "tests/app/support/detailscene.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/taskbuilder.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace Qt::StringLiterals;
using Screenshots::closePopupsNamed;
using Screenshots::found;
using Screenshots::missed;
using Screenshots::save;
using Screenshots::saveBoardWithKeys;

namespace {
// Rows with every mark a task row can show: a lock, notes, a repeat, subtasks, a pin, a later start,
// tags, an assignee, a shared list and a task marked won't do.
void seedTaskRows(ModelContext &context)
{
    // Due and start dates count from now, so the catering is five days ahead and the fence three
    // whenever the pictures are made.
    const QDateTime today = QDateTime::currentDateTimeUtc();
    auto *team = context.insert(new TaskList(u"Team"_s, u"AF52DE"_s, u"star"_s, 2));
    team->setIsShared(true);
    auto *home = context.insert(new Tag(u"home"_s, u"FF9500"_s));
    auto *quick = context.insert(new Tag(u"Quick"_s, u"5856D6"_s));
    const UserAccount *ben = nullptr;
    // A failed fetch counts as an empty list. Then, or with no partner in the store, `ben` stays
    // null and the plan goes without an assignee; with several partners the last one is taken.
    for (const UserAccount *account : context.fetch<UserAccount>().valueOr({})) {
        if (!account->isMe())
            ben = account;
    }
    TaskItem *plan = TaskBuilder(context).titled(u"Plan the team offsite"_s).in(team).pinned().sortOrder(-10).build();
    plan->setNotes(u"Venue, dates, budget"_s);
    if (ben)
        plan->setAssigneeID(ben->id());
    // One subtask is done and one open, so the plan is neither untouched nor finished.
    TaskBuilder(context).titled(u"Book the venue"_s).subtaskOf(plan).completed().build();
    TaskBuilder(context).titled(u"Send the invitations"_s).subtaskOf(plan).build();
    TaskItem *order = TaskBuilder(context).titled(u"Order the catering"_s).in(team).due(today.addDays(5)).build();
    // The plan isn't completed, so the catering still waits on it.
    order->setDependencyIDs({ plan->id() });
    order->setRecurrenceRule(RecurrenceRule { RecurrenceRule::Frequency::Monthly, 1, {}, std::nullopt });
    TaskItem *paint = TaskBuilder(context).titled(u"Paint the fence"_s).tagged(quick).tagged(home).build();
    paint->setStartDate(today.addDays(3));
    // A task marked won't do is completed as well, so both are set.
    TaskItem *skipped = TaskBuilder(context).titled(u"Renew the gym card"_s).completed().build();
    skipped->setWontDo(true);
    // A failed save is only reported here; it doesn't change the exit code, and the pictures go
    // on.
    if (!context.save().isOk())
        std::fprintf(stderr, "the task rows did not save\n");
}

// The sidebar with a folder, tags, a saved filter and the partner hint, then each editor sheet.
bool saveSidebar(WindowFixture &fixture, QQuickWindow *window, const QDir &folder)
{
    ModelContext &context = fixture.container->mainContext();
    auto *home = context.insert(new ListGroup(u"Home"_s, 1));
    for (const auto &[name, colour, icon] :
         { std::tuple { u"Chores"_s, u"35C759"_s, u"house"_s }, std::tuple { u"Garden"_s, u"00C7BE"_s, u"leaf"_s } }) {
        auto *list = context.insert(new TaskList(name, colour, icon, 10, false));
        list->setGroup(home);
        auto *task = context.insert(new TaskItem(name + u" task"_s));
        task->setList(list);
    }
    auto *errands = context.insert(new Tag(u"errands"_s, u"F5A623"_s));
    context.insert(new Tag(u"waiting"_s, u"8E8E93"_s));
    // mid() stops at the end of the list, so a store with fewer than three tasks just tags those
    // it has.
    for (TaskItem *task : context.fetch<TaskItem>().valueOr({}).mid(0, 3))
        task->addTag(errands);
    context.insert(new SavedFilter(u"Due soon"_s));
    // Gets no lists, so the sidebar also has an empty folder beside the filled Home.
    context.insert(new ListGroup(u"Archive"_s, 2));
    (void)context.save();
    fixture.appState.setSection(AppSection::Tasks);

    bool ok = true;
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        ok &= save(window, folder, u"sidebar-"_s + mode);
        fixture.appState.setScope(ViewScope::Shared);
        ok &= save(window, folder, u"sidebar-shared-"_s + mode);
        // Back to Combined before the sheets open, so they and the next appearance's first picture
        // aren't taken in the Shared scope.
        fixture.appState.setScope(ViewScope::Combined);
        // Each sheet is paired with the name of its own QML function for opening, as a C string
        // because that is what invokeMethod() takes.
        const std::pair<QString, const char *> sheets[] = { { u"listEditor"_s, "edit" },
                                                            { u"tagEditor"_s, "edit" },
                                                            { u"groupRenameSheet"_s, "rename" } };
        for (const auto &[name, method] : sheets) {
            QObject *sheet = SceneItems::builtSheet(window, name);
            // Only the rename sheet is given a record, the Home folder; the two editors get null.
            // Either way the pointer is wrapped in a QVariant, the type in which an untyped QML
            // function receives its arguments.
            const QVariant target = name == u"groupRenameSheet"_s ? QVariant::fromValue<QObject *>(home)
                                                                  : QVariant::fromValue<QObject *>(nullptr);
            const QString shot = u"sidebar-"_s + name + u'-' + mode;
            // The checks run left to right: a missing sheet is never called, and a sheet that
            // didn't take the call is reported instead of being saved as a picture of the bare
            // window.
            ok &= found(sheet && QMetaObject::invokeMethod(sheet, method, Q_ARG(QVariant, target)), shot,
                        name + u" did not open"_s)
                && save(window, folder, shot);
            QMetaObject::invokeMethod(sheet, "close");
        }
    }
    // The Shared segment with a partner's dot; the partner leaves again for the views after.
    auto *partner = context.insert(new UserAccount(u"sam@example.com"_s, u"Sam"_s, u"E03131"_s));
    // The account comes first because the link stores its id.
    auto *link = context.insert(new PartnerLink(u"sam@example.com"_s));
    link->setStatus(u"active"_s);
    link->setPartnerAccountID(partner->id());
    // A list Sam shares, with the menu that lets the user leave it.
    auto *theirs = context.insert(new TaskList(u"Sam's household"_s, u"E03131"_s, u"house"_s, 20, false));
    // Both flags are needed to tell this list from Team among the task rows, which is shared but
    // not received.
    theirs->setIsShared(true);
    theirs->setReceivedFromPartner(true);
    (void)context.save();
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        ok &= save(window, folder, u"sidebar-partner-"_s + mode);
        // Asks for a "kind" as well as the title, so that another item that merely carries the
        // same title isn't taken for the sidebar row.
        QQuickItem *row = SceneItems::firstVisible(window->contentItem(), [](const QQuickItem &item) {
            return item.property("kind").isValid() && item.property("title").toString() == u"Sam's household"_s;
        });
        if (row)
            QTest::mouseClick(window, Qt::RightButton, {}, SceneItems::centreOf(row));
        ok &= found(row != nullptr, u"sidebar-partner-list-menu-"_s + mode, u"no sidebar row of \"Sam's household\""_s)
            && save(window, folder, u"sidebar-partner-list-menu-"_s + mode);
        // The menu has to be gone before the editor opens, or it would lie in the editor's picture
        // too.
        closePopupsNamed(window, u"sidebarRowMenu"_s);
        // Its Edit List: name, colour and icon, and no folder of the user's.
        QObject *editor = SceneItems::builtSheet(window, u"listEditor"_s);
        const QString shot = u"sidebar-partner-listEditor-"_s + mode;
        ok &= found(editor
                        && QMetaObject::invokeMethod(editor, "edit",
                                                     Q_ARG(QVariant, QVariant::fromValue<QObject *>(theirs))),
                    shot, u"the partner's Edit List did not open"_s)
            && save(window, folder, shot);
        if (editor)
            QMetaObject::invokeMethod(editor, "close");
    }
    // The list and the link go before the account that the link points to.
    context.remove(theirs);
    context.remove(link);
    context.remove(partner);
    (void)context.save();
    return ok;
}

// The integrations page on its own: this computer's calendars connected, one of their files
// unreadable and named, a sample account.
bool saveIntegrations(WindowFixture &fixture, const QDir &folder)
{
    // Declared first and so destroyed last: the provider below reads its files from here, and they
    // are deleted when the function returns.
    QTemporaryDir calendars;
    const QString team = calendars.filePath(u"team"_s);
    QDir().mkpath(team);
    // The files go into a subfolder, while the source handed to the provider below is the folder
    // above it.
    for (const QString &file : { u"weekly-series.ics"_s, u"all-day.ics"_s, u"floating.ics"_s, u"no-uid.ics"_s })
        QFile::copy(QStringLiteral(QUORVALE_CALENDAR_FIXTURES) + u'/' + file, team + u'/' + file);
    ModelContext &context = fixture.container->mainContext();
    AppleCalendarProvider provider;
    CalendarSyncService sync(provider);
    provider.setSources({ calendars.path() });
    IntegrationsController controller(context, sync, provider, fixture.settings, fixture.defaults);
    // The steps depend on each other: accounts must exist before one can be enabled, it must be
    // enabled before the sync, and the unread files are known only after the sync.
    sync.seedAccountsIfNeeded(context);
    for (CalendarAccount *account : context.fetch<CalendarAccount>().valueOr({})) {
        if (account->provider() == u"google"_s)
            account->setIsEnabled(true);
    }
    // Blocks until the coroutine is done while events keep running, so the calendars and events
    // can be fetched right after it.
    QCoro::waitFor(sync.syncAll(context));
    context.publishChanges();
    for (PersistentModel *account : controller.accounts()->records())
        controller.toggleExpanded(account);
    // Opens the list of problem files only for calendars that have some.
    for (ExternalCalendar *calendar : context.fetch<ExternalCalendar>().valueOr({})) {
        if (!sync.unreadFiles(calendar->id()).isEmpty())
            controller.toggleProblemFiles(calendar);
    }

    // Declared before the view and the components that use it, so it outlives them when the
    // function ends.
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    QQuickView view(&engine, nullptr);
    // Has to come before setSource(), which creates the pane and hands it these properties.
    view.setInitialProperties({ { u"controller"_s, QVariant::fromValue(&controller) } });
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(u"qrc:/qt/qml/Quorvale/qml/Integrations/CalendarIntegrationsPane.qml"_s));
    view.resize(560, 720);
    view.show();
    bool ok =
        found(view.status() == QQuickView::Ready, u"integrations-light"_s, u"the integrations pane did not load"_s);
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        // The view is a window of its own and fills the area behind the pane itself, so its colour
        // is set again for each appearance.
        view.setColor(fixture.theme.windowColor());
        ok &= save(&view, folder, u"integrations-"_s + mode);
    }

    // The popover over one occurrence of the weekly series, editable as its calendar is two-way.
    ExternalEvent *shown = nullptr;
    // The title belongs to one moved occurrence. Should several events carry it, the last one
    // fetched is shown.
    for (ExternalEvent *event : context.fetch<ExternalEvent>().valueOr({})) {
        if (event->title() == u"Team sync (moved)"_s)
            shown = event;
    }
    // Without the event there is nothing for the popover's controller, which the chips further
    // down use too, so the function ends here.
    if (!shown)
        return missed(u"event-popover-light"_s, u"no imported event \"Team sync (moved)\""_s);
    // Set before the controller gets the event, so that it finds a two-way calendar from the
    // start.
    shown->calendar()->setSyncMode(u"twoWay"_s);
    ExternalEventPopoverController popoverController(context, sync, fixture.theme);
    popoverController.setEvent(shown);
    QQmlComponent component(&engine);
    // The URL names the inline source in error messages and serves as the base for relative paths;
    // the QML itself comes from the string.
    component.setData("import QtQuick\nimport Quorvale\nItem {\n required property ExternalEventPopoverController c\n"
                      " ExternalEventPopover { controller: parent.c; x: 15; y: 15; visible: true }\n}\n",
                      QUrl(u"qrc:/screenshots/Popover.qml"_s));
    // Declared before the popover, so the item is destroyed ahead of the window it is shown in.
    QQuickWindow popoverWindow;
    popoverWindow.resize(320, 440);
    std::unique_ptr<QObject> popover(
        component.createWithInitialProperties({ { u"c"_s, QVariant::fromValue(&popoverController) } }));
    // The cast gives null both when creation failed and when the root isn't an item, so one check
    // covers the two.
    auto *popoverRoot = qobject_cast<QQuickItem *>(popover.get());
    if (!popoverRoot)
        return missed(u"event-popover-light"_s, component.errorString());
    // Sets only the visual parent, without which the item would not be drawn. The unique_ptr still
    // owns it.
    popoverRoot->setParentItem(popoverWindow.contentItem());
    popoverWindow.show();
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        popoverWindow.setColor(fixture.theme.windowColor());
        ok &= save(&popoverWindow, folder, u"event-popover-"_s + mode);
    }

    // The chips of the imported events in a day's cell.
    QQmlComponent chips(&engine);
    chips.setData("import QtQuick\nimport Quorvale\nColumn {\n required property var events\n"
                  " required property ExternalEventPopoverController c\n x: 8; y: 8; width: 150; spacing: 2\n"
                  " Repeater { model: parent.events\n"
                  "  ExternalEventChip { required property var modelData; event: modelData; popoverController: c;"
                  " width: 150 } }\n}\n",
                  QUrl(u"qrc:/screenshots/Chips.qml"_s));
    // At most four events; with fewer in the store the window below becomes shorter.
    const QList<ExternalEvent *> events = context.fetch<ExternalEvent>().valueOr({}).mid(0, 4);
    QQuickWindow chipWindow;
    // The column is 150 wide with a margin of 8 on either side, which makes 166. The height is 16
    // for the margins and 20 for each chip, so 96 with four.
    chipWindow.resize(166, 16 + 20 * int(events.size()));
    // The events are passed as a QObjectList, a type QML can use as the Repeater's model; each
    // chip then gets one as its modelData.
    std::unique_ptr<QObject> chipColumn(chips.createWithInitialProperties(
        { { u"events"_s, QVariant::fromValue(QObjectList(events.begin(), events.end())) },
          { u"c"_s, QVariant::fromValue(&popoverController) } }));
    auto *chipRoot = qobject_cast<QQuickItem *>(chipColumn.get());
    if (!chipRoot)
        return missed(u"event-chips-light"_s, chips.errorString());
    chipRoot->setParentItem(chipWindow.contentItem());
    chipWindow.show();
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        chipWindow.setColor(fixture.theme.windowColor());
        ok &= save(&chipWindow, folder, u"event-chips-"_s + mode);
    }
    return ok;
}

// The saved-filter editor with a few choices made, "Add from Text" with a roster pasted, and the
// tray panel's quick-add field on its own.
bool saveTaskSheets(QQuickWindow *window, const QDir &folder, const QString &mode)
{
    // The sheets are filled in through these controllers instead of by typing, so all three
    // pointers have to be there before anything opens.
    TaskViews *tasks = TaskViewsForeign::s_instance;
    QObject *filterSheet = SceneItems::builtSheet(window, u"filterEditorSheet"_s);
    QObject *captureSheet = SceneItems::builtSheet(window, u"captureTextSheet"_s);
    if (!tasks || !filterSheet || !captureSheet)
        return missed(u"filterEditorSheet-"_s + mode, u"no task views, filterEditorSheet or captureTextSheet"_s);
    // An empty QVariant reaches QML as undefined, so the editor opens for no filter in particular,
    // and the choices are made after that.
    QMetaObject::invokeMethod(filterSheet, "openFor", Q_ARG(QVariant, QVariant()));
    tasks->filterEditor()->setName(u"Deep work"_s);
    tasks->filterEditor()->setIcon(u"bolt"_s);
    tasks->filterEditor()->togglePriority(3);
    tasks->filterEditor()->setDateScope(u"next7"_s);
    bool ok = save(window, folder, u"filterEditorSheet-"_s + mode);
    QMetaObject::invokeMethod(filterSheet, "close");
    QMetaObject::invokeMethod(captureSheet, "open");
    // Four lines with a date each, not in date order; the first is much longer than the others and
    // has a time as well.
    tasks->capture()->setText(u"Soccer practice with the under-tens on the north field, bring the cones and bibs "
                              "March 14 at 5pm\nBake sale March 16\nDentist March 13\nFees due March 20"_s);
    ok &= save(window, folder, u"captureTextSheet-"_s + mode);
    QMetaObject::invokeMethod(captureSheet, "close");

    // Uses the main window's engine, not a new one, so the field works with the same singletons
    // and shows the text that is set through `tasks` below.
    QQmlComponent component(qmlEngine(window));
    component.setData(
        "import QtQuick\nimport Quorvale\nRectangle {\n width: 340; height: 60; color: Theme.windowColor\n"
        " TrayQuickAddField { x: 20; y: 12; width: 300 }\n}\n",
        QUrl(u"qrc:/screenshots/TrayField.qml"_s));
    QQuickWindow fieldWindow;
    fieldWindow.resize(340, 60);
    std::unique_ptr<QObject> field(component.create());
    auto *fieldRoot = qobject_cast<QQuickItem *>(field.get());
    if (!fieldRoot)
        return missed(u"trayquickadd-"_s + mode, component.errorString());
    fieldRoot->setParentItem(fieldWindow.contentItem());
    fieldWindow.show();
    ok &= save(&fieldWindow, folder, u"trayquickadd-"_s + mode);
    // The field is still on screen from the picture before, so setting the controller's text is
    // enough to change it.
    tasks->trayQuickAdd()->setText(u"Pay rent tomorrow 5pm #bills"_s);
    ok &= save(&fieldWindow, folder, u"trayquickadd-typed-"_s + mode);
    // The controller outlives this window, so the text is cleared for the next appearance's
    // picture of the empty field.
    tasks->trayQuickAdd()->clear();
    return ok;
}
// The banner of a save that failed on a full disk, and the question a quit asks then.
bool saveFailedSave(WindowFixture &fixture, QQuickWindow *window, const QDir &folder)
{
    ModelContext &context = fixture.container->mainContext();
    SaveFailureController &saveFailure = fixture.windows->saveFailure();
    // Off while the failures are staged, so that a save made in the background can't use up the
    // failure meant for the one below.
    context.setAutosaveEnabled(false);
    fixture.appState.setSection(AppSection::Tasks);
    bool ok = true;
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        // Each round adds a task of its own, so there is an unsaved change for the save to fail
        // on.
        TaskBuilder(context).titled(u"Book hotel"_s).build();
        context.failNextSave(storeErrorMessage(StoreErrorKind::DiskFull, u"database or disk is full"_s));
        saveOrKeepPending(context);
        ok &= found(saveFailure.failed(), u"save-failed-"_s + mode, u"the save did not fail"_s)
            && save(window, folder, u"save-failed-"_s + mode);
        // The first failure was spent on the save above, so another is set up before the quit is
        // asked for.
        context.failNextSave(storeErrorMessage(StoreErrorKind::DiskFull, u"database or disk is full"_s));
        saveFailure.requestQuit();
        ok &= found(saveFailure.quitConfirmationPresented(), u"save-failed-quit-"_s + mode, u"no quit confirmation"_s)
            && save(window, folder, u"save-failed-quit-"_s + mode);
        // The question goes first, then the retry saves with no failure set up any more, so the
        // dark round starts without the banner.
        saveFailure.cancelQuit();
        saveFailure.retry();
    }
    context.setAutosaveEnabled(true);
    return ok;
}

// The window that shows when the store can't be opened, and when the earlier version's can't be
// read.
bool saveStoreFailure(WindowFixture &fixture, const QDir &folder)
{
    // Each entry pairs the start of a picture's name, to which the appearance is added, with the
    // failure to show. The last flag is given for the earlier version's store only.
    const struct {
        QString name;
        StoreFailure failure;
    } shots[] = {
        { u"store-failure-"_s,
          { storeErrorMessage(StoreErrorKind::NewerVersion, u"schema version 9"_s),
            u"/home/ada/.local/share/QX7TRW4K2M.group.com.dorvinhalt.quorvale/default.store"_s } },
        { u"store-failure-legacy-"_s,
          { ApplicationShell::legacyUnreadableMessage(StoreErrorKind::Corrupt),
            u"/home/ada/.local/share/QX7TRW4K2M.group.com.dorvinhalt.zelto/default.store"_s, true } },
    };
    bool ok = true;
    for (const auto &shot : shots) {
        // The callback takes the URL and reports success without opening anything, so no other
        // program starts. The controller is declared before the window that refers to it and so
        // outlives it.
        StoreFailureController controller(shot.failure, [](const QUrl &) { return true; });
        StoreFailureWindow failure(controller, fixture.theme);
        if (!failure.window())
            return missed(shot.name + u"light"_s, u"the store failure window did not load"_s);
        failure.window()->show();
        for (const QString &mode : { u"light"_s, u"dark"_s }) {
            fixture.theme.setAppearanceMode(mode);
            ok &= save(failure.window(), folder, shot.name + mode);
        }
    }
    return ok;
}
} // namespace

// Renders the main window in every section, light and dark, the first-run sheet, and the Tasks
// section in each accent, from a seeded store, into PNG files for review: screenshots <folder>.
int main(int argc, char *argv[])
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so this has to be set
    // before. Offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the app and the fixture, so the folder is removed only after both are gone.
    QTemporaryDir home;
    qputenv("QUORVALE_HOME", home.path().toUtf8());
    QGuiApplication app(argc, argv);
    PluralTexts::install(app);
    QGuiApplication::setApplicationVersion(QStringLiteral(QUORVALE_VERSION));
    // Sends Qt's standard locations to test folders, away from the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    // Without an argument the pictures go to "screenshots" in the current directory. mkpath() also
    // succeeds on a folder that exists, so a second run can use the same one.
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"screenshots"_s);
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "could not make %s\n", qPrintable(folder.path()));
        return EXIT_FAILURE;
    }

    WindowFixture fixture;
    // Pictures show where transitions end, not a frame of them.
    fixture.theme.setReduceMotion(true);
    QQuickWindow *window = fixture.openWindow();
    if (!window) {
        std::fprintf(stderr, "the main window did not load\n");
        return EXIT_FAILURE;
    }

    bool ok = true;
    // The habits come before the loop because its detail picture selects the second active habit,
    // and at(1) needs two of them.
    fixture.seedHabits();
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        for (AppSection section : AppSections::all) {
            fixture.appState.setSection(section);
            ok &= save(window, folder, AppSections::toString(section) + u'-' + mode);
        }
        fixture.appState.setSection(AppSection::Habits);
        HabitsSection *habits = HabitsForeign::s_instance;
        habits->setArchivedExpanded(true);
        habits->newHabit();
        ok &= save(window, folder, u"habits-editor-"_s + mode);
        // Ends the new habit without keeping it, so the editor isn't still open when the detail is
        // shown.
        habits->editor()->cancel();
        habits->select(static_cast<Habit *>(habits->activeHabits()->records().at(1)));
        const QSize size = window->size();
        // Taller for this one picture, so that more of the detail fits in than at the usual
        // height; the old size is put back right after.
        window->resize(size.width(), 1700);
        ok &= save(window, folder, u"habits-detail-"_s + mode);
        window->resize(size);
        fixture.appState.setSection(AppSection::Tasks);
        // A fresh random id belongs to no task, so this is the detail panel as it stands when the
        // selected task can't be found.
        fixture.appState.setSelectedTaskID(QUuid::createUuid());
        ok &= save(window, folder, u"tasks-detail-"_s + mode);
        fixture.appState.setSelectedTaskID(std::nullopt);
        fixture.appState.setSettingsPresented(true);
        ok &= save(window, folder, u"settings-"_s + mode);
        // Switched off before the next view is switched on, so that the settings and the activity
        // feed don't cover each other.
        fixture.appState.setSettingsPresented(false);
        fixture.appState.setActivityPresented(true);
        ok &= save(window, folder, u"activity-"_s + mode);
        fixture.appState.setActivityPresented(false);
    }
    // The detail panel for a plain and a rich task, its popovers, and the activity feed with entries.
    ModelContext &context = fixture.container->mainContext();
    // Only the id is kept of the plain task, which is all the selection needs; the rich one is
    // worked on further below.
    const QUuid simple = DetailScene::simpleTask(context)->id();
    TaskItem *rich = DetailScene::richTask(context);
    // Lives until main() returns, so the attached file's source is there for all later pictures.
    QTemporaryDir files;
    QFile plan(files.filePath(u"floor-plan.pdf"_s));
    if (plan.open(QIODevice::WriteOnly))
        plan.write(QByteArray(48'000, 'x'));
    // Closing writes out what is still buffered, so the attachment is read at its full 48,000
    // bytes.
    plan.close();
    // attach() is told no task, so the one it should work on has to be selected first.
    fixture.appState.setSelectedTaskID(rich->id());
    fixture.windows->taskDetail().attachments()->attach({ QUrl::fromLocalFile(plan.fileName()) });
    // Added after the real file, so the list holds one attachment that leads somewhere and, behind
    // it, one that doesn't.
    rich->setAttachmentPaths(rich->attachmentPaths() << u"not a token"_s);
    // A partner's move the task was kept from, as the feed and the task's history tell it.
    for (const UserAccount *account : context.fetch<UserAccount>().valueOr({})) {
        // The entry is credited to the first account that isn't the user's, and the break keeps it
        // to one. With no such account the feed goes without it.
        if (!account->isMe()) {
            context.insert(new ActivityEvent(u"task"_s, rich->id(), rich->title(), u"kept"_s,
                                             u"stays in “Home”; they moved it to a list you don’t share"_s,
                                             account->id()));
            break;
        }
    }
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        fixture.appState.setSection(AppSection::Tasks);
        fixture.appState.setSelectedTaskID(simple);
        ok &= save(window, folder, u"detail-simple-"_s + mode);
        fixture.appState.setSelectedTaskID(rich->id());
        ok &= save(window, folder, u"detail-rich-"_s + mode);
        // The rich task is still selected, so the three popovers show its values. Each is closed
        // before the next opens.
        for (const QString &popup : { u"datePopover"_s, u"tagsPopover"_s, u"dependencyPicker"_s }) {
            QObject *popover = window->findChild<QObject *>(popup);
            QMetaObject::invokeMethod(popover, "open");
            ok &= found(popover != nullptr, u"detail-"_s + popup + u'-' + mode, u"no "_s + popup)
                && save(window, folder, u"detail-"_s + popup + u'-' + mode);
            QMetaObject::invokeMethod(popover, "close");
        }
        fixture.appState.setActivityPresented(true);
        ok &= save(window, folder, u"activity-feed-"_s + mode);
        fixture.appState.setActivityPresented(false);
    }
    fixture.appState.setSelectedTaskID(std::nullopt);

    // The Focus section's timer page in each phase, the end of a session, the plant menu and the
    // floating mini timer.
    fixture.appState.setSection(AppSection::Pomodoro);
    FocusEngine &focus = fixture.focusEngine;
    // Fetched once for both rounds. The second task gets linked to the timer, so the store must
    // hold at least two; the detail tasks added above see to that.
    const QList<TaskItem *> tasks = fixture.container->mainContext().fetch<TaskItem>().valueOr({});
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        ok &= save(window, folder, u"focus-idle-"_s + mode);
        focus.setLinkedTask(tasks.value(1)->id(), tasks.value(1)->title());
        focus.start();
        // The fixture's clock is moved by hand, and tick() makes the engine look at it. 610 here
        // and 900 after the pause add up to 1510, which takes the session past its end; the pause
        // adds nothing, as the clock stands still in it.
        fixture.clock.advance(610);
        (void)focus.tick();
        ok &= save(window, folder, u"focus-running-"_s + mode);
        focus.pause();
        ok &= save(window, folder, u"focus-paused-"_s + mode);
        focus.resume();
        fixture.clock.advance(900);
        (void)focus.tick();
        ok &= save(window, folder, u"focus-session-end-"_s + mode);
        // The question at the session's end is dismissed first, or it would still be there behind
        // the plant menu.
        fixture.groveRewarder.dismissPendingTask();
        // The menu is built as its button first opens it.
        QMetaObject::invokeMethod(window->findChild<QObject *>(u"plantMenuButton"_s), "clicked");
        QObject *plantMenu = window->findChild<QObject *>(u"plantMenu"_s);
        ok &= found(plantMenu != nullptr, u"focus-plant-menu-"_s + mode, u"no plantMenu"_s)
            && save(window, folder, u"focus-plant-menu-"_s + mode);
        QMetaObject::invokeMethod(plantMenu, "close");
        // The session is over, so this start begins the break. skip() leaves the break, the next
        // start() begins a new session for the mini timer, and reset() returns to idle, where the
        // next appearance begins.
        focus.start();
        ok &= save(window, folder, u"focus-break-"_s + mode);
        focus.skip();
        focus.start();
        fixture.windows->miniTimer().show();
        // The mini timer is a window of its own, so its panel is saved in place of the main
        // window.
        ok &= save(fixture.windows->miniTimer().panel(), folder, u"focus-mini-timer-"_s + mode);
        focus.reset();
        auto *frame = window->findChild<PomodoroController *>();
        frame->setTab(PomodoroController::GroveTab);
        ok &= save(window, folder, u"focus-garden-"_s + mode);
        frame->setTab(PomodoroController::StatsTab);
        ok &= save(window, folder, u"focus-stats-"_s + mode);
        // The goal cards, then the streak shields and achievements, below the fold.
        auto *statsPage = window->findChild<QQuickItem *>(u"statsPage"_s);
        // The page's content item is what scrolls. It is reached through its properties by name,
        // and a missing page gives null here as well.
        auto *statsScroll = statsPage ? statsPage->property("contentItem").value<QQuickItem *>() : nullptr;
        ok &= found(statsScroll != nullptr, u"focus-stats-goals-"_s + mode, u"no statsPage to scroll"_s);
        if (statsScroll) {
            statsScroll->setProperty("contentY", 300);
            ok &= save(window, folder, u"focus-stats-goals-"_s + mode);
            // The end of the page is the content's height less the visible one: 1500 of content in
            // 600 of height scrolls to 900.
            statsScroll->setProperty("contentY",
                                     statsScroll->property("contentHeight").toReal() - statsScroll->height());
            ok &= save(window, folder, u"focus-stats-achievements-"_s + mode);
            // Back to the top, so the next appearance's first picture of the statistics isn't
            // taken halfway down.
            statsScroll->setProperty("contentY", 0);
        }
        frame->setTab(PomodoroController::TimerTab);
        QObject *shop = SceneItems::builtSheet(window, u"groveShop"_s);
        QMetaObject::invokeMethod(shop, "open");
        ok &= found(shop != nullptr, u"focus-shop-"_s + mode, u"no groveShop"_s)
            && save(window, folder, u"focus-shop-"_s + mode);
        QMetaObject::invokeMethod(shop, "close");
    }
    for (const QString &dialogName : { u"aboutDialog"_s, u"storeRecoveryAlert"_s }) {
        // Built once per dialog and then opened anew for each appearance.
        QObject *dialog = SceneItems::builtSheet(window, dialogName);
        for (const QString &mode : { u"light"_s, u"dark"_s }) {
            fixture.theme.setAppearanceMode(mode);
            QMetaObject::invokeMethod(dialog, "open");
            ok &= found(dialog != nullptr, dialogName + u'-' + mode, u"no "_s + dialogName)
                && save(window, folder, dialogName + u'-' + mode);
            QMetaObject::invokeMethod(dialog, "close");
        }
    }
    ok &= saveFailedSave(fixture, window, folder);
    ok &= saveStoreFailure(fixture, folder);
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        // Clearing this brings the first-run sheet up over the section shown now; setting it again
        // at the end of the round takes it away.
        fixture.settings.setHasOnboarded(false);
        ok &= save(window, folder, u"onboarding-"_s + mode);
        // The use cases with two picked and the keyboard on one, then the summary.
        auto *flow = window->findChild<OnboardingController *>();
        ok &= found(flow != nullptr, u"onboarding-usecases-"_s + mode, u"no first-run flow"_s);
        if (flow) {
            // This first call leaves the opening page for the use cases; the one after their
            // picture goes on to the summary.
            flow->primaryAction();
            flow->toggle(u"study"_s);
            flow->toggle(u"focus"_s);
            // The page has just changed, so it has to settle before its cards can be found.
            WindowFixture::settle();
            const QList<QQuickItem *> cards = SceneItems::allVisible(
                window->contentItem(), [](const QQuickItem &item) { return item.objectName() == u"useCaseCard"_s; });
            // Asks for more than two cards because the third gets the keys, with the Tab reason so
            // that its ring is drawn.
            if (cards.size() > 2)
                cards.at(2)->forceActiveFocus(Qt::TabFocusReason);
            ok &= save(window, folder, u"onboarding-usecases-"_s + mode);
            flow->primaryAction();
            ok &= save(window, folder, u"onboarding-summary-"_s + mode);
        }
        fixture.settings.setHasOnboarded(true);
    }
    // The task list: plain and grouped, as a board (and with the keys on a card), with quick-add
    // chips and with a row's menu.
    seedTaskRows(fixture.container->mainContext());
    fixture.appState.setSection(AppSection::Tasks);
    fixture.appState.setSidebarSelection(SidebarItem::all());
    // Grouping and layout are set per sidebar entry, so the changes below use the key of the entry
    // that is selected.
    const QString allKey = SidebarItem::all().id();
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        ok &= save(window, folder, u"tasklist-"_s + mode);
        fixture.settings.setGroupMode(TaskGroupMode::Priority, allKey);
        ok &= save(window, folder, u"tasklist-grouped-"_s + mode);
        // The grouping by priority stays on for the board pictures. Layout and grouping are both
        // put back before the quick-add picture.
        fixture.settings.setViewLayout(TaskViewLayout::Board, allKey);
        ok &= save(window, folder, u"taskboard-"_s + mode);
        ok &= saveBoardWithKeys(fixture, window, folder, u"taskboard-keys-"_s + mode);
        fixture.settings.setViewLayout(TaskViewLayout::List, allKey);
        fixture.settings.setGroupMode(TaskGroupMode::None, allKey);
        QObject *quickAdd = window->findChild<QObject *>(u"quickAddField"_s);
        // Text set from code doesn't send textEdited, which stands for a user's typing, so the
        // signal is sent by hand for the chips to follow. The same goes for the clear() after the
        // picture.
        if (quickAdd)
            quickAdd->setProperty("text", u"Pay rent tomorrow 5pm #bills !high every month"_s);
        QMetaObject::invokeMethod(quickAdd, "textEdited");
        ok &= found(quickAdd != nullptr, u"quickadd-"_s + mode, u"no quickAddField"_s)
            && save(window, folder, u"quickadd-"_s + mode);
        QMetaObject::invokeMethod(quickAdd, "clear");
        QMetaObject::invokeMethod(quickAdd, "textEdited");
        // mouseClick() takes a position in the window, so a point 60 across and 10 down inside the
        // row is mapped to the scene.
        QQuickItem *row = SceneItems::visibleNamed(window->contentItem(), u"taskRow"_s);
        if (row)
            QTest::mouseClick(window, Qt::RightButton, {}, row->mapToScene(QPointF(60, 10)).toPoint());
        ok &= found(row != nullptr, u"taskrowmenu-"_s + mode, u"no task row"_s)
            && save(window, folder, u"taskrowmenu-"_s + mode);
        closePopupsNamed(window, u"taskRowMenu"_s);
        // Opened and closed one at a time, so no sheet lies over another's picture.
        for (const QString &sheetName : { u"recoverySheet"_s, u"templateSavePrompt"_s, u"templateManageSheet"_s }) {
            QObject *sheet = SceneItems::builtSheet(window, sheetName);
            QMetaObject::invokeMethod(sheet, "open");
            ok &= found(sheet != nullptr, sheetName + u'-' + mode, u"no "_s + sheetName)
                && save(window, folder, sheetName + u'-' + mode);
            QMetaObject::invokeMethod(sheet, "close");
        }
        ok &= saveTaskSheets(window, folder, mode);
    }
    // Accents and themes are pictured in light only, over the Tasks section left by the loop
    // above.
    fixture.theme.setAppearanceMode(u"light"_s);
    for (const ThemeManager::AccentOption &accent : ThemeManager::accents()) {
        fixture.theme.setAccentID(accent.id);
        ok &= save(window, folder, u"accent-"_s + accent.id);
    }
    // The accent is put back only after this loop, so the themes are shown with the last accent of
    // the list.
    for (const ThemeManager::ThemeOption &theme : ThemeManager::themes()) {
        fixture.theme.setThemeID(theme.id);
        ok &= save(window, folder, u"theme-"_s + theme.id);
    }
    // The views after this show in the default accent and surfaces, as a user first sees them.
    fixture.theme.setAccentID(u"quorvaleBlue"_s);
    fixture.theme.setThemeID(u"classic"_s);
    // Unlike &&, `&=` runs its right side even when `ok` is already false, so one failed group
    // doesn't keep the others from being made. They share the fixture and its store, in this
    // order.
    ok &= saveSidebar(fixture, window, folder);
    ok &= saveIntegrations(fixture, folder);
    ok &= CalendarShots::save(fixture, window, folder);
    ok &= CalendarShots::saveModeViews(fixture, folder);
    ok &= TrayShots::save(fixture, folder);
    ok &= SettingsShots::saveAll(fixture, window, folder);
    ok &= FileDialogShots::save(fixture, window, folder);
    ok &= AccountShots::save(fixture, folder);
    ok &= SearchMatrixShots::save(fixture, window, folder);
    ok &= WindowMenuShots::save(fixture, folder);
    ok &= KeyShots::save(fixture, window, folder);
    ok &= TextScaleShots::save(fixture, window, folder);
    // Printed after failures too, since the pictures that did work are in the folder; the exit
    // code tells the difference.
    std::printf("screenshots in %s\n", qPrintable(QDir(folder).absolutePath()));
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
