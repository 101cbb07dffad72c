/*
 * Puts the keyboard focus where a user's keys would be and saves the window with it, once in light
 * and once in dark. save() runs each helper per appearance; the helpers choose their own section,
 * let the window settle and undo what they opened or moved, so that the dark round starts where
 * the light one did. Failures are gathered in the result and stop nothing but the picture
 * concerned.
 */
#include "tests/app/screenshots/keyshots.h"

#include "app/habits/habitssection.h"
#include "app/window/mainwindows.h"
#include "tests/app/screenshots/screenshotsaving.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// A question as it opens, with the keys on the button Return presses.
bool saveQuestion(WindowFixture &fixture, QQuickWindow *window, const QDir &folder, AppSection section,
                  const QString &dialogName, const QString &mode)
{
    fixture.appState.setSection(section);
    WindowFixture::settle();
    const QString name = u"keys-"_s + dialogName + u'-' + mode;
    QObject *dialog = SceneItems::builtSheet(window, dialogName);
    if (!dialog)
        return Screenshots::missed(name, u"no "_s + dialogName);
    QMetaObject::invokeMethod(dialog, "open");
    // A popup's "opened" turns true only once its opening is over, so the picture can't catch it
    // halfway. If that never happens, the && skips the picture.
    const bool ok = Screenshots::found(QTest::qWaitFor([dialog] { return dialog->property("opened").toBool(); }), name,
                                       dialogName + u" did not open"_s)
        && Screenshots::save(window, folder, name);
    QMetaObject::invokeMethod(dialog, "close");
    WindowFixture::settle();
    return ok;
}

// The habit list with the keys on yesterday's dot of its second habit.
bool saveHabitList(WindowFixture &fixture, QQuickWindow *window, const QDir &folder, const QString &mode)
{
    fixture.appState.setSection(AppSection::Habits);
    WindowFixture::settle();
    QQuickItem *list = SceneItems::visibleNamed(window->contentItem(), u"habitList"_s);
    if (!list)
        return Screenshots::missed(u"keys-habitList-"_s + mode, u"no habit list"_s);
    HabitsSection &habits = fixture.windows->habits();
    // Qt Quick Controls draw their focus ring only when the focus came from the keyboard, hence
    // the Tab reason.
    list->forceActiveFocus(Qt::TabFocusReason);
    habits.moveSelection(1);
    habits.moveKeyDay(-1);
    const bool ok = Screenshots::save(window, folder, u"keys-habitList-"_s + mode);
    // The two moves are taken back in reverse order, day before habit, so the next appearance
    // starts from the same row and day.
    habits.moveKeyDay(1);
    habits.moveSelection(-1);
    return ok;
}

// The ring of a filled button: New Habit, and the first-run sheet's Continue.
bool saveFilledRings(WindowFixture &fixture, QQuickWindow *window, const QDir &folder, const QString &mode)
{
    fixture.appState.setSection(AppSection::Habits);
    WindowFixture::settle();
    bool ok = true;
    for (const QString &name : { u"newHabitButton"_s, u"onboardingPrimaryButton"_s }) {
        // The comparison is true for New Habit and false for Continue, so the first-run sheet
        // comes up only for the second button. It has to settle before the button is looked up.
        fixture.settings.setHasOnboarded(name == u"newHabitButton");
        WindowFixture::settle();
        QQuickItem *button = SceneItems::visibleNamed(window->contentItem(), name);
        ok &= Screenshots::found(button != nullptr, u"keys-"_s + name + u'-' + mode, u"no "_s + name);
        if (button) {
            button->forceActiveFocus(Qt::TabFocusReason);
            ok &= Screenshots::save(window, folder, u"keys-"_s + name + u'-' + mode);
        }
    }
    // Takes the first-run sheet away again, also when its button wasn't found.
    fixture.settings.setHasOnboarded(true);
    return ok;
}
} // namespace

bool KeyShots::save(WindowFixture &fixture, QQuickWindow *window, const QDir &folder)
{
    bool ok = true;
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        ok &= saveQuestion(fixture, window, folder, AppSection::Tasks, u"emptyTrashDialog"_s, mode);
        ok &= saveQuestion(fixture, window, folder, AppSection::Tasks, u"deleteFilterDialog"_s, mode);
        ok &= saveQuestion(fixture, window, folder, AppSection::Pomodoro, u"giveUpDialog"_s, mode);
        ok &= saveHabitList(fixture, window, folder, mode);
        ok &= saveFilledRings(fixture, window, folder, mode);
    }
    fixture.theme.setAppearanceMode(u"light"_s);
    fixture.appState.setSection(AppSection::Tasks);
    return ok;
}
