/*
 * Starts the app's main window offscreen on a temporary home folder and walks it through one state
 * after another, saving a PNG after each. Everything runs on a single WindowFixture, so the blocks
 * share its theme, app state, clock, settings and focus engine, and each has to undo what the next
 * must not see. A failed picture clears ok but does not stop the run, so the exit code speaks for
 * the whole set. Only a folder that can't be made or a window that doesn't open ends it early.
 */
#include "groveminitimer.h"
#include "modelcontext.h"
#include "pomodorocontroller.h"
#include "taskitem.h"
#include "windowfixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
bool save(QQuickWindow *window, const QDir &folder, const QString &name)
{
    // Callers change state and call save at once; the wait for the window to catch up is here,
    // ahead of the grab.
    WindowFixture::settle();
    const QString path = folder.filePath(name + u".png"_s);
    if (window->grabWindow().save(path))
        return true;
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    return false;
}
} // namespace

// Renders the main window in every section, light and dark, the first-run sheet, and the Tasks
// section in each accent, from a seeded store, into PNG files for review: screenshots <folder>.
int main(int argc, char *argv[])
{
    // Qt reads the platform name when the application object is built, so this must come before
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application and the fixture, so the folder is removed only after both
    // are gone.
    QTemporaryDir home;
    qputenv("QUORVALE_HOME", home.path().toUtf8());
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationVersion(QStringLiteral(QUORVALE_VERSION));
    QStandardPaths::setTestModeEnabled(true);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"screenshots"_s);
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "could not make %s\n", qPrintable(folder.path()));
        return EXIT_FAILURE;
    }

    WindowFixture fixture;
    // Pictures show where transitions end, not a frame of them.
    fixture.theme.setReduceMotion(true);
    QQuickWindow *window = fixture.openWindow();
    if (!window)
        return EXIT_FAILURE;

    bool ok = true;
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        for (AppSection section : AppSections::all) {
            fixture.appState.setSection(section);
            // Gives one file for each section and appearance, with the section's name, a dash and
            // the mode, as in tasks-detail-light for the shot below.
            ok &= save(window, folder, AppSections::toString(section) + u'-' + mode);
        }
        fixture.appState.setSection(AppSection::Tasks);
        // A fresh random UUID matches no seeded task, so this is the detail state with a selection
        // that leads to no record.
        fixture.appState.setSelectedTaskID(QUuid::createUuid());
        ok &= save(window, folder, u"tasks-detail-"_s + mode);
        fixture.appState.setSelectedTaskID(std::nullopt);
        fixture.appState.setSettingsPresented(true);
        ok &= save(window, folder, u"settings-"_s + mode);
        // Settings and activity are each switched off right after their picture, or they would
        // still be presented in the next one.
        fixture.appState.setSettingsPresented(false);
        fixture.appState.setActivityPresented(true);
        ok &= save(window, folder, u"activity-"_s + mode);
        fixture.appState.setActivityPresented(false);
    }
    // The Focus section's timer page in each phase, the end of a session, the plant menu and the
    // floating mini timer.
    fixture.appState.setSection(AppSection::Pomodoro);
    FocusEngine &focus = fixture.focusEngine;
    const QList<TaskItem *> tasks = fixture.container->mainContext().fetch<TaskItem>().valueOr({});
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        ok &= save(window, folder, u"focus-idle-"_s + mode);
        focus.setLinkedTask(tasks.value(1)->id(), tasks.value(1)->title());
        focus.start();
        // The fixture's clock moves only when told to, so a session can pass without waiting. tick
        // is then called by hand to let the engine take in the new time.
        fixture.clock.advance(610);
        (void)focus.tick();
        ok &= save(window, folder, u"focus-running-"_s + mode);
        focus.pause();
        ok &= save(window, folder, u"focus-paused-"_s + mode);
        focus.resume();
        // The clock stood still during the pause, so the session has now run 610 + 900 = 1510
        // seconds, which the next picture shows as its end.
        fixture.clock.advance(900);
        (void)focus.tick();
        ok &= save(window, folder, u"focus-session-end-"_s + mode);
        // Clears the task left pending by the ended session before the plant menu is photographed.
        GroveRewarder::shared().dismissPendingTask();
        QObject *plantMenu = window->findChild<QObject *>(u"plantMenu"_s);
        QMetaObject::invokeMethod(plantMenu, "open");
        // If the menu isn't found, ok turns false and the picture is skipped. The shop and the
        // dialogs below follow the same pattern.
        ok &= plantMenu && save(window, folder, u"focus-plant-menu-"_s + mode);
        QMetaObject::invokeMethod(plantMenu, "close");
        // Leaves the phase that follows the finished session, so that a newly started one is
        // running in the mini timer's picture.
        focus.skip();
        focus.start();
        GroveMiniTimer::shared().show();
        ok &= save(GroveMiniTimer::shared().panel(), folder, u"focus-mini-timer-"_s + mode);
        // Brings the engine back to rest, as the dark pass begins with the idle picture again.
        focus.reset();
        auto *frame = window->findChild<PomodoroController *>();
        frame->setTab(PomodoroController::GroveTab);
        ok &= save(window, folder, u"focus-garden-"_s + mode);
        frame->setTab(PomodoroController::StatsTab);
        ok &= save(window, folder, u"focus-stats-"_s + mode);
        // The timer tab must be showing again before the next pass, whose first pictures are of
        // the timer.
        frame->setTab(PomodoroController::TimerTab);
        QObject *shop = window->findChild<QObject *>(u"groveShop"_s);
        QMetaObject::invokeMethod(shop, "open");
        ok &= shop && save(window, folder, u"focus-shop-"_s + mode);
        QMetaObject::invokeMethod(shop, "close");
    }
    for (const QString &dialogName : { u"aboutDialog"_s, u"storeRecoveryAlert"_s }) {
        QObject *dialog = window->findChild<QObject *>(dialogName);
        for (const QString &mode : { u"light"_s, u"dark"_s }) {
            fixture.theme.setAppearanceMode(mode);
            QMetaObject::invokeMethod(dialog, "open");
            ok &= dialog && save(window, folder, dialogName + u'-' + mode);
            QMetaObject::invokeMethod(dialog, "close");
        }
    }
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        fixture.settings.setHasOnboarded(false);
        ok &= save(window, folder, u"onboarding-"_s + mode);
        // Set back at once, or the first-run sheet would stay up in the accent and theme pictures.
        fixture.settings.setHasOnboarded(true);
    }
    fixture.theme.setAppearanceMode(u"light"_s);
    for (const ThemeManager::AccentOption &accent : ThemeManager::accents()) {
        fixture.theme.setAccentID(accent.id);
        ok &= save(window, folder, u"accent-"_s + accent.id);
    }
    for (const ThemeManager::ThemeOption &theme : ThemeManager::themes()) {
        fixture.theme.setThemeID(theme.id);
        ok &= save(window, folder, u"theme-"_s + theme.id);
    }
    // Printed even after failures, since the pictures that did succeed are in the folder.
    std::printf("screenshots in %s\n", qPrintable(QDir(folder).absolutePath()));
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
