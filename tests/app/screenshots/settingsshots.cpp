/*
 * Opens the settings sheet once and walks through its tabs and dialogs in light and then dark. For
 * each mode the plain tabs come first, then the states that need a change: notifications off, the
 * restore question and the erase dialog. Those changes are undone or closed right after their
 * picture, because the same sheet stays open for the next one. A failed picture lowers the common
 * result without ending the walk.
 */
#include "tests/app/screenshots/settingsshots.h"

#include "app/menuchoice.h"
#include "app/qmlsingletons.h"
#include "app/settings/settingstab.h"
#include "tests/app/screenshots/screenshotsaving.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Scrolls the sheet's content to its end; false when it was not taller than the sheet.
bool scrollSheetToEnd(QQuickWindow *window)
{
    QQuickItem *flickable = SceneItems::visibleNamed(window->contentItem(), u"settingsTabContent"_s);
    // The named item is the content, not necessarily what scrolls, so this climbs to the nearest
    // ancestor with a contentY property. Running out of parents ends the loop with null.
    while (flickable && flickable->metaObject()->indexOfProperty("contentY") < 0)
        flickable = flickable->parentItem();
    if (!flickable)
        return false;
    // The largest scroll offset: content 900 high in a view 600 high gives 300. An overhang of 8
    // or less counts as fitting and gets no second picture.
    const qreal end = flickable->property("contentHeight").toReal() - flickable->height();
    if (end <= 8)
        return false;
    flickable->setProperty("contentY", end);
    WindowFixture::settle();
    return true;
}

bool saveTabs(WindowFixture &fixture, QQuickWindow *window, const QDir &folder, const QString &mode)
{
    bool ok = true;
    for (SettingsTab tab : SettingsTabs::all) {
        // Gives names such as "settings-general-dark"; the scrolled picture adds "-end" to that.
        const QString name = u"settings-"_s + SettingsTabs::toString(tab) + u'-' + mode;
        fixture.appState.setSettingsTab(SettingsTabs::toString(tab));
        // The integrations tab reads the calendars as it shows; every later picture waits for that read,
        // or its events would depend on the host's speed.
        ok &= Screenshots::found(QTest::qWaitFor([&fixture] { return !fixture.calendarSync.isSyncingAll(); }, 10000),
                                 name, u"the calendars were still being read"_s);
        WindowFixture::settle();
        ok &= Screenshots::save(window, folder, name);
        // Scrolls as a side effect, so the second picture is taken only when there is more to
        // show, and after the first.
        if (scrollSheetToEnd(window))
            ok &= Screenshots::save(window, folder, name + u"-end"_s);
    }
    return ok;
}
} // namespace

bool SettingsShots::saveAll(WindowFixture &fixture, QQuickWindow *window, const QDir &folder)
{
    bool ok = true;
    SettingsSheet *sheet = SettingsSheetForeign::s_instance;
    fixture.appState.setSettingsPresented(true);
    // Makes sure there is a backup to list before the data tab is shown and the restore question
    // asked. The alert is then put away so that it doesn't cover the pictures.
    sheet->data()->backUp();
    sheet->data()->setAlertPresented(false);
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        ok &= saveTabs(fixture, window, folder, mode);

        fixture.appState.setSettingsTab(u"notifications"_s);
        fixture.settings.setNotificationsEnabled(false);
        ok &= Screenshots::save(window, folder, u"settings-notifications-off-"_s + mode);
        // Switched on again before moving on, so the dark pass starts its tabs with notifications
        // on, as the light pass leaves them.
        fixture.settings.setNotificationsEnabled(true);

        fixture.appState.setSettingsTab(u"data"_s);
        WindowFixture::settle();
        const QVariantList backups = sheet->data()->backups();
        if (!backups.isEmpty()) {
            // The list holds MenuChoice values wrapped in QVariant; the choice's own value, as a
            // string, tells which backup the question is about.
            sheet->data()->askRestore(backups.first().value<MenuChoice>().value.toString());
            ok &= Screenshots::save(window, folder, u"settings-restore-question-"_s + mode);
            Screenshots::closePopupsNamed(window, u"restoreQuestion"_s);
            // Closing the popup deals with the window only; this withdraws the question from the
            // data behind it, so it isn't pending in the next mode.
            sheet->data()->cancelRestore();
        }
        QObject *erase = window->findChild<QObject *>(u"deleteConfirmSheet"_s);
        QMetaObject::invokeMethod(erase, "open");
        // The && stops at a missing dialog, so no picture is saved under its name without it.
        ok &= Screenshots::found(erase != nullptr, u"settings-delete-confirm-"_s + mode, u"no deleteConfirmSheet"_s)
            && Screenshots::save(window, folder, u"settings-delete-confirm-"_s + mode);
        Screenshots::closePopupsNamed(window, u"deleteConfirmSheet"_s);
    }
    // Leaves the sheet closed on its general tab and the theme light for whatever runs next.
    fixture.appState.setSettingsTab(u"general"_s);
    fixture.appState.setSettingsPresented(false);
    fixture.theme.setAppearanceMode(u"light"_s);
    return ok;
}
