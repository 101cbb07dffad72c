/*
 * Fills the store with records that share a word, then photographs the matrix and the search in
 * each appearance mode. The records go in once, before the loop, so the light and dark pictures
 * show the same data. In each mode the matrix comes first and the search second, and both drive
 * the window with real key presses and clicks. Failures are gathered in one flag with a
 * non-short-circuiting operator, so a failed picture doesn't keep later ones from being tried.
 */
#include "tests/app/screenshots/searchmatrixshots.h"

#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/focussession.h"
#include "core/models/habit.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"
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
// QTest types into widgets only; a window gets its keys one by one.
void typeIntoWindow(QQuickWindow *window, const QString &text)
{
    // QChar::toLatin1 gives 0 for a character outside Latin-1, so the text must stay within that
    // set.
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// One record of every kind the search finds, each holding "plan".
void seedSearchables(ModelContext &context)
{
    // Read once, so the dates below keep fixed distances from each other.
    const QDateTime now = Clock::now();
    auto *plans = context.insert(new TaskList(u"Plans"_s, u"AF52DE"_s, u"star"_s, 5));
    auto *planning = context.insert(new Tag(u"planning"_s, u"FF9500"_s));
    TaskBuilder(context).titled(u"Plan the team offsite"_s).in(plans).due(now.addDays(3), true).priority(2).build();
    // Due two days ago, so the results also hold an overdue task beside the coming and the
    // completed one.
    TaskBuilder(context).titled(u"Review the budget plan"_s).due(now.addDays(-2)).tagged(planning).priority(3).build();
    TaskBuilder(context).titled(u"Plan the birthday party"_s).completed().build();
    auto *account = context.insert(new CalendarAccount());
    // The chain is built from the outside in: the account exists before its calendar, and the
    // calendar before the event that is put into it.
    auto *calendar = context.insert(new ExternalCalendar(u"work"_s, u"Work"_s, u"35C759"_s));
    calendar->setAccount(account);
    auto *event = context.insert(
        new ExternalEvent(u"plan"_s, u"Planning session"_s, now.addDays(1), now.addDays(1).addSecs(3600), false));
    event->setLocation(u"Room 4"_s);
    event->setCalendar(calendar);
    context.insert(new Habit(u"Plan tomorrow"_s, u"list.bullet"_s, u"5AC8FA"_s, 1));
    context.insert(new SavedFilter(u"Planned this week"_s));
    // The constructor gets no text with "plan" in it; the subject name set next supplies it. The
    // 5400 seconds are an hour and a half.
    auto *session = context.insert(new FocusSession(now.addDays(-1), u"focus"_s));
    session->setSubjectName(u"Planning"_s);
    session->setDurationSeconds(5400);
    context.insert(new TaskTemplate(u"Plan a trip"_s));
    (void)context.save();
}

// Goes through the overlay's states in one opening: nothing typed, results, the end of the
// results, and no match. Each step builds on the text left by the one before, so their order
// matters.
bool saveSearch(WindowFixture &fixture, QQuickWindow *window, const QDir &folder, const QString &mode)
{
    bool ok = true;
    fixture.appState.setSearchPresented(true);
    ok &= Screenshots::save(window, folder, u"search-today-"_s + mode);
    typeIntoWindow(window, u"plan"_s);
    QTest::keyClick(window, Qt::Key_Down);
    ok &= Screenshots::save(window, folder, u"search-results-"_s + mode);
    if (QQuickItem *list = SceneItems::visibleNamed(window->contentItem(), u"searchResults"_s)) {
        // Called by name through the meta-object, as this is a method of the QML view and the code
        // holds it only as a QQuickItem.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        ok &= Screenshots::save(window, folder, u"search-results-end-"_s + mode);
    }
    // These letters follow the ones already typed, so the query becomes "planzzz", which none of
    // the seeded records holds.
    typeIntoWindow(window, u"zzz"_s);
    ok &= Screenshots::save(window, folder, u"search-none-"_s + mode);
    fixture.appState.setSearchPresented(false);
    return ok;
}

bool saveMatrix(WindowFixture &fixture, QQuickWindow *window, const QDir &folder, const QString &mode)
{
    bool ok = true;
    // Made afresh, so every colour is read in this mode.
    fixture.appState.setSection(AppSection::Tasks);
    // The step through Tasks makes this a real change of section: in the dark pass the matrix is
    // still the current section from the light pass.
    fixture.appState.setSection(AppSection::Matrix);
    ok &= Screenshots::save(window, folder, u"matrix-"_s + mode);
    // The keys on the second quadrant's list, its second row current.
    QQuickItem *list = SceneItems::allNamed(SceneItems::visibleNamed(window->contentItem(), u"matrixQuadrant-1"_s),
                                            u"matrixTaskList"_s)
                           .value(0);
    // value(0) gives null for an empty result, so a missing list is reported here and the editor
    // picture further down is still tried.
    ok &= Screenshots::found(list != nullptr, u"matrix-keys-"_s + mode, u"no list in the second quadrant"_s);
    if (list) {
        list->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Down);
        ok &= Screenshots::save(window, folder, u"matrix-keys-"_s + mode);
        // Undoes the Down above, so the current row is the first one again before the editor is
        // opened.
        QTest::keyClick(window, Qt::Key_Up);
    }
    QQuickItem *row = SceneItems::firstVisible(window->contentItem(), [](const QQuickItem &item) {
        // An item without an "object" property, or with one of another type, yields a null pointer
        // here, which is why the task is tested before it is asked for its due time.
        const auto *task = item.property("object").value<TaskItem *>();
        return item.objectName() == u"matrixTaskRow" && task && task->hasDueTime();
    });
    ok &= Screenshots::found(row != nullptr, u"matrix-editor-"_s + mode, u"no matrix row of a timed task"_s);
    if (row) {
        SceneItems::click(window, row);
        ok &= Screenshots::save(window, folder, u"matrix-editor-"_s + mode);
        // The editor would otherwise stay open over the search pictures that follow.
        Screenshots::closePopupsNamed(window, u"matrixTaskEditor"_s);
    }
    return ok;
}
} // namespace

bool SearchMatrixShots::save(WindowFixture &fixture, QQuickWindow *window, const QDir &folder)
{
    ModelContext &context = fixture.container->mainContext();
    seedSearchables(context);
    // A long title for the matrix rows to fit. It doesn't contain "plan", unlike the seeded
    // records.
    TaskBuilder(context)
        .titled(u"Reply to the landlord about the broken heating in the flat upstairs"_s)
        .priority(1)
        .build();
    (void)context.save();
    bool ok = true;
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        ok &= saveMatrix(fixture, window, folder, mode);
        ok &= saveSearch(fixture, window, folder, mode);
    }
    fixture.appState.setSection(AppSection::Tasks);
    return ok;
}
