/*
 * Opens the Data tab's file dialogs by clicking their buttons, saves a picture of each and rejects
 * the dialog again. save() first fills the exports folder, then walks two text sizes and, inside
 * each, light and dark. A missed picture only clears the result, so the rest still run. At the end
 * the text size goes back to what it was, and the appearance, tab and sheet to fixed values.
 */
#include "tests/app/screenshots/filedialogshots.h"

#include "app/qmlsingletons.h"
#include "app/settings/settingssheet.h"
#include "core/services/backup/settingsdataio.h"
#include "tests/app/screenshots/screenshotsaving.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

namespace {
// Opens the dialog by its button on the Data tab, saves the window and closes the dialog again.
bool saveDialog(QQuickWindow *window, const QDir &folder, const QString &button, const QString &dialog,
                const QString &name, bool scrolledToEnd = false)
{
    QQuickItem *opener = SceneItems::visibleNamed(window->contentItem(), button);
    QObject *chooser = window->findChild<QObject *>(dialog);
    if (!opener || !chooser)
        return Screenshots::missed(name, u"no %1 to open with %2"_s.arg(dialog, button));
    SceneItems::scrollIntoView(opener);
    SceneItems::click(window, opener);
    // Looked up after the click, because the search takes visible items only. Without a list the
    // picture is still taken, just not scrolled.
    QQuickItem *list = SceneItems::visibleNamed(window->contentItem(), u"fileDialogListView"_s);
    // The furthest scroll position is the content's height less the list's own: rows 900 high in a
    // list of 300 give 600.
    if (scrolledToEnd && list)
        list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
    // Kept until the dialog is rejected, so a failed picture doesn't leave it open over the next
    // one.
    const bool saved = Screenshots::save(window, folder, name);
    QMetaObject::invokeMethod(chooser, "reject");
    WindowFixture::settle();
    return saved;
}
} // namespace

bool FileDialogShots::save(WindowFixture &fixture, QQuickWindow *window, const QDir &folder)
{
    // Enough earlier exports that the open dialog's list scrolls.
    const QDir exports(SettingsDataIO::exportsDirectory());
    // The day is padded to two digits, so 3 gives "2026-11-03". The last, 24, is the name the
    // replace question below depends on.
    for (int day = 1; day <= 24; ++day) {
        QFile file(exports.filePath(u"Quorvale Export 2026-11-%1.json"_s.arg(day, 2, 10, QChar(u'0'))));
        if (file.open(QIODevice::WriteOnly))
            file.write("{}");
    }
    SettingsDataController *data = SettingsSheetForeign::s_instance->data();
    const double scale = fixture.theme.textScale();
    fixture.appState.setSettingsTab(u"data"_s);
    fixture.appState.setSettingsPresented(true);
    bool ok = true;
    for (const double textScale : { 1.0, 1.3 }) {
        fixture.theme.setTextScale(textScale);
        const QString size = textScale > 1.0 ? u"-130"_s : QString();
        for (const QString &mode : { u"light"_s, u"dark"_s }) {
            fixture.theme.setAppearanceMode(mode);
            WindowFixture::settle();
            const QString suffix = u'-' + mode + size;
            ok &=
                saveDialog(window, folder, u"exportCSVButton"_s, u"csvExportChooser"_s, u"filedialog-save"_s + suffix);
            ok &= saveDialog(window, folder, u"importJSONButton"_s, u"importChooser"_s,
                             u"filedialog-import-end"_s + suffix, true);

            ok &= Screenshots::found(data->beginJSONExport(), u"filedialog-replace-question"_s + suffix,
                                     u"the JSON export did not begin"_s);
            // Finishing onto a file written by the loop above is what raises the question, and
            // only an export that has begun can be finished.
            data->finishExport(QUrl::fromLocalFile(exports.filePath(u"Quorvale Export 2026-11-24.json"_s)));
            ok &= Screenshots::save(window, folder, u"filedialog-replace-question"_s + suffix);
            Screenshots::closePopupsNamed(window, u"replaceQuestion"_s);
            (void)data->cancelReplace();
            data->cancelFileChoice();
        }
    }
    fixture.theme.setTextScale(scale);
    fixture.theme.setAppearanceMode(u"light"_s);
    fixture.appState.setSettingsTab(u"general"_s);
    fixture.appState.setSettingsPresented(false);
    return ok;
}
