/*
 * Photographs the app with enlarged text, so that cramped or cut-off layouts show up. The entry
 * point raises the text scale and adds a crowded day, then runs every section, some settings tabs
 * and the helpers for board, matrix, focus, calendar and sheets in light and dark. The helpers
 * share one window and one app state, so they put back what they change or set the section they
 * need first. At the end the added tasks are removed and the earlier text scale returns.
 */
#include "tests/app/screenshots/textscaleshots.h"

#include "app/focus/pomodorocontroller.h"
#include "app/habits/habiteditcontroller.h"
#include "app/habits/habitssection.h"
#include "core/models/calendarmode.h"
#include "core/models/sidebaritem.h"
#include "core/models/taskitem.h"
#include "core/models/taskviewmodes.h"
#include "platform/store/modelcontext.h"
#include "tests/app/screenshots/calendarshots.h"
#include "tests/app/screenshots/screenshotsaving.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/taskbuilder.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The factor behind the "text130-" prefix in the file names: 1.3 is 130 percent. Change both
// together.
constexpr double largerText = 1.3;

// named("focus-idle", "dark") gives "text130-focus-idle-dark". The prefix keeps these pictures
// apart from those of the other pages, which may go to the same folder.
QString named(const QString &view, const QString &mode)
{
    return u"text130-"_s + view + u'-' + mode;
}

// With timed false any row that has a task will do; with timed true the task must have a due time.
// The result is null when no visible row fits.
QQuickItem *firstMatrixRow(QQuickWindow *window, bool timed)
{
    return SceneItems::firstVisible(window->contentItem(), [timed](const QQuickItem &item) {
        const auto *task = item.property("object").value<TaskItem *>();
        return item.objectName() == u"matrixTaskRow" && task && (!timed || task->hasDueTime());
    });
}

// The board of every task, with the keys on its first card.
bool saveBoard(WindowFixture &fixture, QQuickWindow *window, const QDir &folder, const QString &mode)
{
    fixture.appState.setSection(AppSection::Tasks);
    // Selection and layout are both kept, as this picture changes both. The layout is stored per
    // sidebar entry, so it is read and restored under the key of the "all" entry, not that of the
    // selection found here.
    const SidebarItem selection = fixture.appState.sidebarSelection();
    fixture.appState.setSidebarSelection(SidebarItem::all());
    const QString allKey = SidebarItem::all().id();
    const TaskViewLayout layout = fixture.settings.viewLayout(allKey);
    fixture.settings.setViewLayout(TaskViewLayout::Board, allKey);
    const bool ok = Screenshots::saveBoardWithKeys(fixture, window, folder, named(u"taskboard-keys"_s, mode));
    fixture.settings.setViewLayout(layout, allKey);
    fixture.appState.setSidebarSelection(selection);
    return ok;
}

// The row menu with its "Move to Quadrant" entries open, then the editor of a timed task.
bool saveMatrixMenus(WindowFixture &fixture, QQuickWindow *window, const QDir &folder, const QString &mode)
{
    // Passing through Tasks makes the next line a real change of section even when the matrix is
    // already showing.
    fixture.appState.setSection(AppSection::Tasks);
    fixture.appState.setSection(AppSection::Matrix);
    bool ok = true;
    if (QQuickItem *row = firstMatrixRow(window, false)) {
        QTest::mouseClick(window, Qt::RightButton, {}, SceneItems::centreOf(row));
        WindowFixture::settle();
        // Found by its visible text, so this string has to follow the wording of the menu.
        QQuickItem *move = SceneItems::visibleButtonShowing(window->contentItem(), u"Move to Quadrant"_s);
        if (move)
            SceneItems::click(window, move);
        // When the entry is missing, the && skips the picture and the step counts as failed.
        ok &= Screenshots::found(move != nullptr, named(u"matrix-menu"_s, mode), u"no \"Move to Quadrant\" entry"_s)
            && Screenshots::save(window, folder, named(u"matrix-menu"_s, mode));
        // A menu is the QObject parent of the item it shows, so this finds the row menu and its
        // submenu without knowing their names. The class is compared by name because QQuickMenu is
        // a private Qt type.
        for (QQuickItem *shown : SceneItems::allVisible(window->contentItem(), [](const QQuickItem &item) {
                 return item.parent() && item.parent()->inherits("QQuickMenu");
             }))
            QMetaObject::invokeMethod(shown->parent(), "close");
    }
    // Searched for only after the menus were told to close, and with a stricter test, so it may be
    // another row than the one above.
    if (QQuickItem *timed = firstMatrixRow(window, true)) {
        SceneItems::click(window, timed);
        ok &= Screenshots::save(window, folder, named(u"matrix-editor"_s, mode));
        Screenshots::closePopupsNamed(window, u"matrixTaskEditor"_s);
    }
    return ok;
}

// The timer before a session and while one runs on a linked task, and the statistics page.
bool saveFocus(WindowFixture &fixture, QQuickWindow *window, const QDir &folder, const QString &mode)
{
    fixture.appState.setSection(AppSection::Pomodoro);
    bool ok = Screenshots::save(window, folder, named(u"focus-idle"_s, mode));
    // A failed fetch is treated like an empty store: the timer then runs without a task linked
    // here, and the picture is still taken.
    const QList<TaskItem *> tasks = fixture.container->mainContext().fetch<TaskItem>().valueOr({});
    if (!tasks.isEmpty())
        fixture.focusEngine.setLinkedTask(tasks.first()->id(), tasks.first()->title());
    fixture.focusEngine.start();
    ok &= Screenshots::save(window, folder, named(u"focus-running"_s, mode));
    // Ends the session before the statistics are shown, so the dark pass finds the timer idle
    // again for its first picture.
    fixture.focusEngine.reset();
    // Found by type among the window's descendants, so the Pomodoro section has to be showing when
    // this runs.
    if (auto *frame = window->findChild<PomodoroController *>()) {
        frame->setTab(PomodoroController::StatsTab);
        ok &= Screenshots::save(window, folder, named(u"focus-stats"_s, mode));
        // Back to the timer tab, since the next mode's idle picture expects that one.
        frame->setTab(PomodoroController::TimerTab);
    }
    return ok;
}
// Every calendar mode, the month with a crowded day, and the filter editor at its date segments.
bool saveCalendarAndFilters(WindowFixture &fixture, QQuickWindow *window, const QDir &folder, const QString &mode)
{
    fixture.appState.setSection(AppSection::Calendar);
    // The loop leaves the last mode set, so the one found here is put back after it.
    const CalendarMode shown = fixture.appState.calendarMode();
    bool ok = true;
    for (const CalendarMode calendarMode : CalendarModes::all) {
        fixture.appState.setCalendarMode(calendarMode);
        ok &= Screenshots::save(window, folder, named(u"calendar-"_s + CalendarModes::toString(calendarMode), mode));
        if (calendarMode == CalendarMode::Agenda) {
            // From today, where the week's events are, not from the crowded day before it.
            const QDateTime anchor = fixture.appState.calendarAnchor();
            // The anchor moves only for the popover picture and returns at once, so the remaining
            // modes show the same dates as before.
            fixture.appState.setCalendarAnchor(fixture.clock.now());
            ok &= CalendarShots::saveEventPopover(window, folder, named(u"calendar-agenda-popover"_s, mode));
            fixture.appState.setCalendarAnchor(anchor);
        }
    }
    fixture.appState.setCalendarMode(shown);
    fixture.appState.setSection(AppSection::Tasks);
    QObject *filters = SceneItems::builtSheet(window, u"filterEditorSheet"_s);
    const QString filtersShot = named(u"filterEditorSheet"_s, mode);
    // The function is reached by name, with its argument as a QVariant because that is how QML
    // passes untyped parameters. An empty one names no existing filter. invokeMethod gives false
    // when there is no such function, which counts as a failure too.
    ok &= Screenshots::found(filters && QMetaObject::invokeMethod(filters, "openFor", Q_ARG(QVariant, QVariant())),
                             filtersShot, u"the filter editor did not open"_s);
    WindowFixture::settle();
    QQuickItem *scopes = SceneItems::visibleNamed(window->contentItem(), u"filterDateScopes"_s);
    ok &= Screenshots::found(scopes != nullptr, filtersShot, u"no filterDateScopes"_s);
    // The enlarged text can push the date segments out of view, so they are scrolled in before the
    // picture.
    if (scopes)
        SceneItems::scrollIntoView(scopes);
    ok &= Screenshots::save(window, folder, filtersShot);
    QMetaObject::invokeMethod(filters, "close");
    return ok;
}

// The sheets that size themselves to the window: a new habit, the new list and new tag editors
// (their name fields beside a fixed tile), the grove shop and the first-run sheet.
bool saveSheets(WindowFixture &fixture, QQuickWindow *window, const QDir &folder, const QString &mode)
{
    fixture.appState.setSection(AppSection::Habits);
    HabitsSection &habits = fixture.windows->habits();
    habits.newHabit();
    bool ok = Screenshots::save(window, folder, named(u"habits-editor"_s, mode));
    // Cancelled rather than saved, so the new habit doesn't turn up in later pictures.
    habits.editor()->cancel();
    fixture.appState.setSection(AppSection::Tasks);
    for (const QString &name : { u"listEditor"_s, u"tagEditor"_s }) {
        QObject *editor = SceneItems::builtSheet(window, name);
        // The null is wrapped as a QObject pointer, so QML receives a null object, not an
        // undefined value. It means there is nothing to edit yet, which gives the editor for a new
        // entry.
        ok &= Screenshots::found(
            editor
                && QMetaObject::invokeMethod(editor, "edit", Q_ARG(QVariant, QVariant::fromValue<QObject *>(nullptr))),
            named(name, mode), u"the editor did not open"_s);
        ok &= Screenshots::save(window, folder, named(name, mode));
        if (editor)
            QMetaObject::invokeMethod(editor, "close");
    }
    fixture.appState.setSection(AppSection::Pomodoro);
    QObject *shop = SceneItems::builtSheet(window, u"groveShop"_s);
    ok &= Screenshots::found(shop && QMetaObject::invokeMethod(shop, "open"), named(u"focus-shop"_s, mode),
                             u"the grove shop did not open"_s);
    ok &= Screenshots::save(window, folder, named(u"focus-shop"_s, mode));
    QMetaObject::invokeMethod(shop, "close");
    // Clearing this flag is what brings up the first-run sheet. It is set again right after the
    // picture, or the sheet would cover the next mode's.
    fixture.settings.setHasOnboarded(false);
    ok &= Screenshots::save(window, folder, named(u"onboarding"_s, mode));
    fixture.settings.setHasOnboarded(true);
    return ok;
}
} // namespace

bool TextScaleShots::save(WindowFixture &fixture, QQuickWindow *window, const QDir &folder)
{
    // Kept for the end, as the scale belongs to the theme that later pages share.
    const double scale = fixture.theme.textScale();
    fixture.theme.setTextScale(largerText);
    // A day far more crowded than the month grid has room for.
    ModelContext &context = fixture.container->mainContext();
    // Two days from today, 32400 seconds after midnight, which is nine o'clock unless the clocks
    // change that day. The fixture's clock is used, so the day fits the calendar's own idea of
    // today.
    const QDateTime crowded = fixture.calendar.calendar().startOfDay(fixture.clock.now()).addDays(2).addSecs(9 * 3600);
    QList<TaskItem *> crowd;
    // Makes "Errand 1" to "Errand 50", due at the same moment. The pointers are kept so that
    // exactly these tasks can be removed afterwards.
    for (int i = 0; i < 50; ++i)
        crowd.append(TaskBuilder(context).titled(u"Errand %1"_s.arg(i + 1)).due(crowded, true).build());
    bool ok = true;
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        for (AppSection section : AppSections::all) {
            fixture.appState.setSection(section);
            ok &= Screenshots::save(window, folder, named(AppSections::toString(section), mode));
        }
        for (const QString &tab : { u"general"_s, u"appearance"_s, u"privacy"_s }) {
            // The tab is chosen before the sheet is presented, so it opens on the right page; it
            // is closed again each round.
            fixture.appState.setSettingsTab(tab);
            fixture.appState.setSettingsPresented(true);
            ok &= Screenshots::save(window, folder, named(u"settings-"_s + tab, mode));
            fixture.appState.setSettingsPresented(false);
        }
        // The helpers run after the plain sections. The matrix, focus, calendar and sheet steps
        // choose their own section, so none relies on where the one before it ended.
        ok &= saveBoard(fixture, window, folder, mode);
        ok &= saveMatrixMenus(fixture, window, folder, mode);
        ok &= saveFocus(fixture, window, folder, mode);
        ok &= saveCalendarAndFilters(fixture, window, folder, mode);
        ok &= saveSheets(fixture, window, folder, mode);
    }
    // Done after both modes, as the light and the dark month need the same crowd.
    for (TaskItem *task : crowd)
        context.remove(task);
    fixture.theme.setTextScale(scale);
    fixture.theme.setAppearanceMode(u"light"_s);
    fixture.appState.setSection(AppSection::Tasks);
    return ok;
}
