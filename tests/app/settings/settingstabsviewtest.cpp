#include "app/settings/settingsdatacontroller.h"
#include "core/models/sidebaritem.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/backup/settingsdataio.h"
#include "platform/store/modelcontext.h"
#include "tests/app/settings/settingssheetviewtest.h"
#include "tests/app/support/nonnativedialogs.h"
#include "tests/support/faultydisk.h"
#include "tests/support/taskbuilder.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
class SettingsTabsViewTest : public SettingsSheetScene {
protected:
    explicit SettingsTabsViewTest(QStringList installedPrograms = {})
        : SettingsSheetScene(std::move(installedPrograms))
    {
    }

    // With notifications off, the reminder sections stay in view, dimmed and disabled: a click on
    // one of their switches changes nothing.
    void expectTheMasterSwitchDimsTheReminderSections()
    {
        openOn(u"notifications"_s);
        QQuickItem *dependent = visible(u"dependentSections"_s);
        ASSERT_NE(dependent, nullptr);
        EXPECT_TRUE(dependent->isEnabled());
        const qint64 digest = fixture.settings.overdueDigestMinutes();

        click(u"notificationsEnabledSwitch"_s);

        EXPECT_FALSE(fixture.settings.notificationsEnabled());
        EXPECT_FALSE(dependent->isEnabled());
        EXPECT_DOUBLE_EQ(dependent->opacity(), 0.5);
        click(u"overdueDigestSwitch"_s);
        EXPECT_EQ(fixture.settings.overdueDigestMinutes(), digest);

        // Switched on again, the same click turns the digest on or off.
        click(u"notificationsEnabledSwitch"_s);
        EXPECT_TRUE(dependent->isEnabled());
        click(u"overdueDigestSwitch"_s);
        EXPECT_NE(fixture.settings.overdueDigestMinutes(), digest);
        expectNoWarnings();
    }
    // Answers the open file dialog of that name with the file.
    void chooseFile(const QString &dialogName, const QString &path)
    {
        QObject *dialog = window->findChild<QObject *>(dialogName);
        ASSERT_NE(dialog, nullptr) << dialogName.toStdString();
        ASSERT_TRUE(dialog->property("visible").toBool()) << dialogName.toStdString();
        dialog->setProperty("selectedFile", QUrl::fromLocalFile(path));
        QMetaObject::invokeMethod(dialog, "accepted");
        QMetaObject::invokeMethod(dialog, "close");
        WindowFixture::settle();
    }
    void pressDialogButton(const QString &button)
    {
        QQuickItem *item = SceneItems::visibleButtonShowing(window->contentItem(), button);
        ASSERT_NE(item, nullptr) << button.toStdString();
        SceneItems::click(window, item);
        WindowFixture::settle();
    }
    [[nodiscard]] QString alertText() const
    {
        const QObject *alert = window->findChild<QObject *>(u"dataAlert"_s);
        return alert && alert->property("visible").toBool()
            ? alert->property("title").toString() + u": "_s + text(u"dataAlertMessage"_s)
            : QString();
    }
    // Answers the open dialog of that name with Return, as the keys are on its button.
    void pressReturnIn(const QString &dialogName)
    {
        QObject *dialog = window->findChild<QObject *>(dialogName);
        ASSERT_NE(dialog, nullptr) << dialogName.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->property("opened").toBool(); }));
        QTest::keyClick(window, Qt::Key_Return);
        WindowFixture::settle();
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->property("visible").toBool(); }))
            << dialogName.toStdString() << " stayed open";
    }
    void dismissAlert() { pressReturnIn(u"dataAlert"_s); }
    // Imports and restores read their file on the thread pool: the alert comes once the window
    // has merged what was read.
    [[nodiscard]] QString alertAfterImport()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !alertText().isEmpty(); }));
        return alertText();
    }
    [[nodiscard]] SettingsDataController *dataIO() const
    {
        QObject *chooser = window->findChild<QObject *>(u"jsonExportChooser"_s);
        return chooser ? qvariant_cast<SettingsDataController *>(chooser->parent()->property("dataIO")) : nullptr;
    }
    // The backup row whose subtitle holds these words.
    [[nodiscard]] QQuickItem *backupRowSaying(const QString &words) const
    {
        for (QQuickItem *row : allVisible(u"backupRow"_s)) {
            if (row->property("subtitle").toString().contains(words))
                return row;
        }
        return nullptr;
    }
    [[nodiscard]] ModelContext &context() const { return fixture.container->mainContext(); }
    // Confirms Delete Everything while every save of the store fails with the reason.
    void deleteEverythingWhileTheStoreCantSave(const QString &reason)
    {
        openOn(u"data"_s);
        context().failNextSave(reason);
        const QMetaObject::Connection stillFailing = QObject::connect(&context(), &ModelContext::saveFailed, &context(),
                                                                      [&] { context().failNextSave(reason); });
        click(u"deleteAllButton"_s);
        visible(u"deleteConfirmField"_s)->setProperty("text", u"DELETE"_s);
        WindowFixture::settle();
        SceneItems::click(window, visible(u"deleteEverythingButton"_s));
        QObject::disconnect(stillFailing);
        EXPECT_TRUE(alertText().startsWith(u"Data deleted, not saved yet: "_s)) << alertText().toStdString();
    }
};

// A desktop whose own settings program is installed: the notifications tab links to it.
class SettingsTabsWithDesktopSettingsTest : public SettingsTabsViewTest {
protected:
    SettingsTabsWithDesktopSettingsTest()
        : SettingsTabsViewTest({ u"xfce4-notifyd-config"_s })
    {
    }
};
} // namespace

// A flipped switch writes its preference at once and moves the window off a section switched off.
TEST_F(SettingsTabsViewTest, GeneralSwitchesWriteTheirPreferenceAtOnce)
{
    fixture.appState.setSection(AppSection::Habits);
    openOn(u"general"_s);

    click(u"habitsFeatureSwitch"_s);

    EXPECT_FALSE(fixture.settings.habitsEnabled());
    EXPECT_EQ(fixture.appState.section(), AppSection::Tasks);
    expectNoWarnings();
}

// Open at login writes the user's own login entry, and the switch follows what the entries say.
TEST_F(SettingsTabsViewTest, OpenAtLoginWritesTheUsersLoginEntry)
{
    openOn(u"general"_s);
    QQuickItem *control = visible(u"openAtLoginSwitch"_s);
    ASSERT_NE(control, nullptr);
    ASSERT_FALSE(control->property("checked").toBool());

    click(u"openAtLoginSwitch"_s);
    EXPECT_TRUE(fixture.loginEntries.isEnabled());
    EXPECT_TRUE(control->property("checked").toBool());
    EXPECT_TRUE(QFile::exists(fixture.loginFolders.filePath(u"autostart/com.dorvinhalt.quorvale.desktop"_s)));

    click(u"openAtLoginSwitch"_s);
    EXPECT_FALSE(fixture.loginEntries.isEnabled());
    EXPECT_FALSE(control->property("checked").toBool());
    expectNoWarnings();
}

TEST_F(SettingsTabsViewTest, AppearanceSwatchesAndSwitchesApplyAtOnce)
{
    openOn(u"appearance"_s);
    const QList<QQuickItem *> swatches = allVisible(u"accentSwatch"_s);
    ASSERT_EQ(swatches.size(), 8);

    SceneItems::click(window, swatches.at(1));
    EXPECT_EQ(fixture.theme.accentID(), u"forest"_s);
    click(u"reduceMotionSwitch"_s);
    EXPECT_TRUE(fixture.theme.reduceMotion());
    EXPECT_FALSE(fixture.theme.animationsEnabled());
    expectNoWarnings();
}

TEST_F(SettingsTabsViewTest, TheMasterSwitchDimsTheReminderSections)
{
    expectTheMasterSwitchDimsTheReminderSections();
    EXPECT_EQ(visible(u"openDesktopSettings"_s), nullptr);
}

// The link under the sections makes the tab taller, so it scrolls; the clicks still land.
TEST_F(SettingsTabsWithDesktopSettingsTest, TheMasterSwitchDimsTheReminderSectionsBelowTheLink)
{
    expectTheMasterSwitchDimsTheReminderSections();
    EXPECT_NE(visible(u"openDesktopSettings"_s), nullptr);
}

TEST_F(SettingsTabsViewTest, FocusSteppersAndTheAmbientPickerWriteTheirPreferences)
{
    openOn(u"focus"_s);
    QQuickItem *stepper = visible(u"focusLengthStepper"_s);
    ASSERT_NE(stepper, nullptr);
    QQuickItem *increase = SceneItems::firstVisible(
        stepper, [](const QQuickItem &item) { return item.objectName() == u"increaseButton"_s; });
    ASSERT_NE(increase, nullptr);

    SceneItems::click(window, increase);

    EXPECT_EQ(fixture.settings.focusMinutes(), 26);
    EXPECT_EQ(stepper->property("label").toString(), u"26 min"_s);
    EXPECT_EQ(visible(u"volumeRow"_s), nullptr);
    fixture.settings.setAmbientSound(u"rain"_s);
    WindowFixture::settle();
    EXPECT_NE(visible(u"volumeRow"_s), nullptr);
    expectNoWarnings();
}

TEST_F(SettingsTabsViewTest, AboutShowsTheVersionAndTheLinks)
{
    openOn(u"about"_s);
    EXPECT_TRUE(text(u"aboutVersion"_s).startsWith(u"Version "_s));
    EXPECT_EQ(allVisible(u"aboutLink"_s).size(), 3);
    EXPECT_FALSE(text(u"aboutNotice"_s).isEmpty());
    expectNoWarnings();
}

// Export through the save dialog, lose a task, import the file through the open dialog: the
// task is back. A backup is listed and restored only after the question naming its date.
TEST_F(SettingsTabsViewTest, ExportAndImportRoundTripThroughTheFileDialogs)
{
    NonNativeDialogs dialogs;
    openOn(u"data"_s);

    click(u"exportJSONButton"_s);
    pressDialogButton(u"Save"_s);
    const QStringList written = QDir(home.path()).entryList({ u"Quorvale Export *.json"_s }, QDir::Files);
    ASSERT_EQ(written.size(), 1) << alertText().toStdString();
    const QString &exported = written.constFirst();
    EXPECT_EQ(alertText(), u"Export complete: Saved to %1."_s.arg(exported));
    dismissAlert();

    TaskItem *rent = nullptr;
    for (TaskItem *task : context().fetch<TaskItem>().valueOr({})) {
        if (task->title() == u"Pay rent"_s)
            rent = task;
    }
    ASSERT_NE(rent, nullptr);
    const QUuid rentID = rent->id();
    context().remove(rent);
    ASSERT_TRUE(context().save().isOk());

    click(u"importJSONButton"_s);
    chooseFile(u"importChooser"_s, home.filePath(exported));
    EXPECT_TRUE(alertAfterImport().startsWith(u"Import complete: Added 1 and updated "_s)) << alertText().toStdString();
    EXPECT_TRUE(alertText().endsWith(u" items already matched the file."_s)) << alertText().toStdString();
    dismissAlert();
    ASSERT_NE(context().find<TaskItem>(rentID), nullptr);
    EXPECT_EQ(context().find<TaskItem>(rentID)->title(), u"Pay rent"_s);

    click(u"backUpNowButton"_s);
    EXPECT_TRUE(alertText().startsWith(u"Backup saved: Quorvale-Backup-"_s)) << alertText().toStdString();
    dismissAlert();
    click(u"backupRowButton"_s);
    QObject *question = window->findChild<QObject *>(u"restoreQuestion"_s);
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->property("visible").toBool());
    EXPECT_TRUE(alertText().isEmpty());
    pressReturnIn(u"restoreQuestion"_s);
    // A backup of the store as it is changes nothing, and says so.
    EXPECT_TRUE(alertAfterImport().startsWith(u"Restore complete: Added 0 and updated 0 items. "_s))
        << alertText().toStdString();
    EXPECT_TRUE(alertText().endsWith(u" items already matched the file."_s)) << alertText().toStdString();
    expectNoWarnings();
}

// The file is read on the thread pool while the window goes on: the import says what it does,
// and neither a second import, a restore nor an erase starts until it has ended.
TEST_F(SettingsTabsViewTest, AnImportRunsOffTheWindowsThreadOneAtATime)
{
    openOn(u"data"_s);
    SettingsDataController *data = dataIO();
    ASSERT_NE(data, nullptr);
    const QByteArray document = SettingsDataIO::exportJSONData(context(), QDateTime::currentDateTimeUtc()).value();
    QFile file(home.filePath(u"Planner.json"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(document) == document.size());
    file.close();
    QSignalSpy finished(data, &SettingsDataController::importFinished);

    ASSERT_TRUE(data->beginImport());
    data->importFile(QUrl::fromLocalFile(file.fileName()));
    EXPECT_TRUE(data->importing());
    EXPECT_EQ(data->importStep(), u"Reading Planner.json…"_s);
    EXPECT_FALSE(data->alertPresented());
    EXPECT_FALSE(data->beginImport());
    data->importFile(QUrl::fromLocalFile(file.fileName()));
    data->askRestore(file.fileName());
    EXPECT_TRUE(data->restoreQuestion().isEmpty());
    // The bindings follow at once; the read's result waits for the event loop.
    EXPECT_EQ(visible(u"importJSON"_s)->property("subtitle").toString(), u"Reading Planner.json…"_s);
    EXPECT_FALSE(visible(u"importJSONButton"_s)->isEnabled());
    EXPECT_FALSE(visible(u"deleteAllButton"_s)->isEnabled());

    ASSERT_TRUE(finished.wait());
    EXPECT_FALSE(data->importing());
    EXPECT_TRUE(alertText().startsWith(u"Import complete: Added 0 and updated 0 items. "_s))
        << alertText().toStdString();
    dismissAlert();
    EXPECT_TRUE(visible(u"importJSONButton"_s)->isEnabled());
    WindowFixture::settle();
    EXPECT_EQ(finished.count(), 1);
    expectNoWarnings();
}

// Every *.json file of the folder is listed at once; each one's contents are read on the thread
// pool, and one that is damaged or larger than an import takes is marked and can't be restored.
TEST_F(SettingsTabsViewTest, DamagedAndOversizedBackupsAreListedAsUnreadable)
{
    const QDir folder(SettingsDataIO::backupsDirectory());
    ASSERT_TRUE(folder.mkpath(u"."_s));
    const QByteArray good = SettingsDataIO::exportJSONData(context(), QDateTime::currentDateTimeUtc()).value();
    const struct {
        const char *name;
        QByteArray data;
        qint64 size;
    } files[] = {
        { "Quorvale-Backup-2026-03-01-090000.json", good, good.size() },
        { "Quorvale-Backup-2026-03-02-090000.json", "{\"format\": \"quorvale.backup\"", 0 },
        { "Quorvale-Backup-2026-03-03-090000.json", {}, 0 },
        { "Quorvale-Backup-2026-03-04-090000.json", good, SettingsDataIO::maximumImportBytes + 1 },
    };
    for (const auto &f : files) {
        QFile file(folder.filePath(QString::fromLatin1(f.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(f.data) == f.data.size());
        // Grown without writing, so the oversized one costs no disk.
        if (f.size > f.data.size()) {
            ASSERT_TRUE(file.resize(f.size));
        }
    }
    openOn(u"data"_s);
    SettingsDataController *data = dataIO();
    ASSERT_NE(data, nullptr);
    // The reads may end while the tab is still being laid out.
    ASSERT_TRUE(QTest::qWaitFor([data] { return data->backupDetails().size() == 4; }));
    WindowFixture::settle();

    const QList<QQuickItem *> rows = allVisible(u"backupRow"_s);
    ASSERT_EQ(rows.size(), 4);
    int unreadable = 0;
    for (QQuickItem *row : rows) {
        const bool marked = row->property("subtitle").toString().contains(u"Can't be read"_s);
        unreadable += marked ? 1 : 0;
        EXPECT_EQ(row->isEnabled(), !marked) << row->property("title").toString().toStdString();
    }
    EXPECT_EQ(unreadable, 3);
    QQuickItem *readable = backupRowSaying(u"items"_s);
    ASSERT_NE(readable, nullptr);
    EXPECT_EQ(readable->property("title").toString(), u"Quorvale-Backup-2026-03-01-090000"_s);

    // Shown again, the tab reads only what changed.
    QSignalSpy read(data, &SettingsDataController::backupDetailsRead);
    data->refreshBackups();
    EXPECT_EQ(read.count(), 1);
    expectNoWarnings();
}

// Saved under the name the dialog proposes, in the exports folder; a cancelled dialog writes
// nothing and says nothing, and the buttons work again after it.
TEST_F(SettingsTabsViewTest, ExportsSaveUnderTheProposedNameOrCancelQuietly)
{
    NonNativeDialogs dialogs;
    openOn(u"data"_s);
    const struct {
        const char *button;
        const char *chooser;
        QString prefix;
    } exports[] = {
        { "exportJSONButton", "jsonExportChooser", u"Quorvale Export "_s },
        { "exportCSVButton", "csvExportChooser", u"Quorvale Tasks "_s },
    };
    for (const auto &e : exports) {
        SCOPED_TRACE(e.button);
        const QString button = QString::fromLatin1(e.button);
        click(button);
        QObject *chooser = window->findChild<QObject *>(QString::fromLatin1(e.chooser));
        ASSERT_NE(chooser, nullptr);
        ASSERT_TRUE(chooser->property("visible").toBool());
        EXPECT_EQ(text(button), u"Opening…"_s);
        pressDialogButton(u"Cancel"_s);
        EXPECT_TRUE(alertText().isEmpty()) << alertText().toStdString();
        EXPECT_TRUE(QDir(home.path()).entryList({ e.prefix + u'*' }).isEmpty());
        EXPECT_EQ(text(button), u"Export…"_s);

        click(button);
        pressDialogButton(u"Save"_s);
        const QStringList written = QDir(home.path()).entryList({ e.prefix + u'*' }, QDir::Files);
        ASSERT_EQ(written.size(), 1) << alertText().toStdString();
        EXPECT_EQ(alertText(), u"Export complete: Saved to %1."_s.arg(written.first()));
        EXPECT_GT(QFileInfo(home.filePath(written.first())).size(), 0);
        dismissAlert();
    }
    expectNoWarnings();
}

// A name typed into the save dialog is the file written, whether Save or Return answers it; a
// name without its type's ending gets it.
TEST_F(SettingsTabsViewTest, AnExportIsWrittenUnderTheNameTypedIntoTheDialog)
{
    NonNativeDialogs dialogs;
    openOn(u"data"_s);
    const struct {
        const char *button;
        QString typed;
        bool returnKey;
        QString written;
    } cases[] = {
        { "exportCSVButton", u"mytasks.csv"_s, false, u"mytasks.csv"_s },
        { "exportJSONButton", u"myexport.json"_s, true, u"myexport.json"_s },
        { "exportJSONButton", u"plans"_s, false, u"plans.json"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        click(QString::fromLatin1(c.button));
        QQuickItem *name = visible(u"fileNameTextField"_s);
        ASSERT_NE(name, nullptr);
        SceneItems::click(window, name);
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        SceneItems::type(window, c.typed);
        if (c.returnKey)
            QTest::keyClick(window, Qt::Key_Return);
        else
            pressDialogButton(u"Save"_s);
        WindowFixture::settle();

        EXPECT_EQ(alertText(), u"Export complete: Saved to %1."_s.arg(c.written));
        EXPECT_GT(QFileInfo(home.filePath(c.written)).size(), 0);
        dismissAlert();
    }
    expectNoWarnings();
}

// While one file dialog is under way no other opens, and a dialog's answer that names no file is
// reported, never taken for a cancel.
TEST_F(SettingsTabsViewTest, OneFileDialogAtATimeAndAnEmptyAnswerIsAFailure)
{
    openOn(u"data"_s);
    QObject *chooser = window->findChild<QObject *>(u"jsonExportChooser"_s);
    ASSERT_NE(chooser, nullptr);
    auto *dataIO = qvariant_cast<SettingsDataController *>(chooser->parent()->property("dataIO"));
    ASSERT_NE(dataIO, nullptr);

    ASSERT_TRUE(dataIO->beginJSONExport());
    EXPECT_FALSE(dataIO->beginCSVExport());
    EXPECT_FALSE(dataIO->beginImport());
    EXPECT_FALSE(dataIO->beginJSONExport());
    WindowFixture::settle();
    EXPECT_FALSE(visible(u"exportCSVButton"_s)->isEnabled());
    EXPECT_EQ(text(u"exportJSONButton"_s), u"Opening…"_s);
    EXPECT_EQ(text(u"exportCSVButton"_s), u"Export…"_s);
    EXPECT_EQ(text(u"importJSONButton"_s), u"Import…"_s);

    dataIO->finishExport(QUrl());
    WindowFixture::settle();
    EXPECT_EQ(alertText(), u"Export failed: The file dialog gave no file to save to. Nothing was written."_s);
    EXPECT_EQ(dataIO->fileChoice(), SettingsDataController::FileChoice::None);
    dismissAlert();
    ASSERT_TRUE(dataIO->beginImport());
    dataIO->importFile(QUrl());
    WindowFixture::settle();
    EXPECT_EQ(alertText(), u"Import failed: The file dialog gave no file to read."_s);
    expectNoWarnings();
}

// The erase dialog goes ahead only on "DELETE" exactly; afterwards the store holds a fresh Inbox.
TEST_F(SettingsTabsViewTest, DeleteEverythingAsksForTheWordThenErases)
{
    // From dark mode, with a list of the user's open in the task pane.
    fixture.theme.setAppearanceMode(u"dark"_s);
    TaskList *userList = nullptr;
    for (TaskList *list : context().fetch<TaskList>().valueOr({})) {
        if (!list->isInbox())
            userList = list;
    }
    ASSERT_NE(userList, nullptr);
    fixture.appState.setSidebarSelection(SidebarItem::list(userList->id()));
    openOn(u"data"_s);
    click(u"deleteAllButton"_s);
    QQuickItem *field = visible(u"deleteConfirmField"_s);
    QQuickItem *erase = visible(u"deleteEverythingButton"_s);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(erase, nullptr);

    for (const QString &typed : { u"delete"_s, u"DELETE "_s }) {
        field->setProperty("text", typed);
        WindowFixture::settle();
        EXPECT_FALSE(erase->isEnabled()) << typed.toStdString();
    }
    field->setProperty("text", u"DELETE"_s);
    WindowFixture::settle();
    ASSERT_TRUE(erase->isEnabled());
    SceneItems::click(window, erase);

    EXPECT_EQ(alertText(), u"Data deleted: Quorvale has been reset to a fresh Inbox."_s);
    const QList<TaskList *> lists = context().fetch<TaskList>().valueOr({});
    ASSERT_EQ(lists.size(), 1);
    EXPECT_TRUE(lists.first()->isInbox());
    EXPECT_FALSE(fixture.settings.hasOnboarded());
    dismissAlert();

    // The settings close under the first-run sheet once the outcome is read.
    EXPECT_FALSE(fixture.appState.settingsPresented());
    const QObject *sheet = window->findChild<QObject *>(u"settingsSheet"_s);
    EXPECT_TRUE(!sheet || QTest::qWaitFor([sheet] { return !sheet->property("visible").toBool(); }));

    // The pane gives the deleted list up, and the first-run sheet is drawn in the fresh theme.
    EXPECT_EQ(fixture.appState.sidebarSelection(), SidebarItem::today());
    const QQuickItem *title = visible(u"welcomeTitle"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("color").value<QColor>(), fixture.theme.textColor());
    // The keys go on in the first-run sheet.
    const QQuickItem *sheetItem = title;
    while (sheetItem->parentItem() && !sheetItem->inherits("QQuickPopupItem"))
        sheetItem = sheetItem->parentItem();
    ASSERT_NE(window->activeFocusItem(), nullptr);
    EXPECT_TRUE(sheetItem == window->activeFocusItem() || sheetItem->isAncestorOf(window->activeFocusItem()));
    expectNoWarnings();
}

// With the disk full, the alerts say what happened and why, and nothing claims a write that
// never reached the disk.
TEST_F(SettingsTabsViewTest, OnAFullDiskBackupAndDeleteEverythingSayWhatHappened)
{
    openOn(u"data"_s);
    const qsizetype listsBefore = context().fetch<TaskList>().valueOr({}).size();
    ASSERT_GT(listsBefore, 1);
    const FaultyDisk full(FaultyDisk::Fault::NoSpaceToCreate);

    click(u"backUpNowButton"_s);
    EXPECT_TRUE(alertText().startsWith(u"Backup failed: "_s)) << alertText().toStdString();
    EXPECT_TRUE(alertText().endsWith(u"could not be written: No space left on device"_s)) << alertText().toStdString();
    dismissAlert();

    click(u"deleteAllButton"_s);
    visible(u"deleteConfirmField"_s)->setProperty("text", u"DELETE"_s);
    WindowFixture::settle();
    SceneItems::click(window, visible(u"deleteEverythingButton"_s));

    EXPECT_TRUE(alertText().startsWith(u"Nothing deleted: Your data is unchanged: "_s)) << alertText().toStdString();
    EXPECT_TRUE(alertText().endsWith(u"No space left on device"_s)) << alertText().toStdString();
    EXPECT_EQ(context().fetch<TaskList>().valueOr({}).size(), listsBefore);
    EXPECT_TRUE(fixture.settings.hasOnboarded());
    expectNoWarnings();
}

// A reset the full disk held back says so; once the store's retry writes it, the alert still up
// says the reset is done instead of claiming it unsaved.
TEST_F(SettingsTabsViewTest, TheAlertOfAResetTheRetryWroteSaysItIsDone)
{
    const QString full = u"The disk is full."_s;
    deleteEverythingWhileTheStoreCantSave(full);

    context().failNextSave(QString());
    ASSERT_TRUE(context().save().isOk());
    EXPECT_EQ(alertText(), u"Data deleted: Quorvale has been reset to a fresh Inbox."_s);
    // The failed saves log why; nothing else may warn.
    for (const QString &warning : warnings.warnings())
        EXPECT_TRUE(warning.contains(full)) << warning.toStdString();
}

// Each half of a held-back reset counts once it is written: the alert says the reset is done as
// soon as the preferences follow the store, though the user has edited meanwhile.
TEST_F(SettingsTabsViewTest, TheAlertOfAResetSaysItIsDoneOnceBothHalvesWereWritten)
{
    const QString full = u"The disk is full."_s;
    fixture.defaults.failWrites(u"No space left on device"_s);
    deleteEverythingWhileTheStoreCantSave(full);

    context().failNextSave(QString());
    ASSERT_TRUE(context().save().isOk());
    EXPECT_TRUE(alertText().startsWith(u"Data deleted, not saved yet: "_s)) << "the preferences wait";
    TaskBuilder(context()).titled(u"Written after the reset"_s).build();
    fixture.defaults.failWrites({});
    EXPECT_TRUE(fixture.defaults.save().isEmpty());
    EXPECT_EQ(alertText(), u"Data deleted: Quorvale has been reset to a fresh Inbox."_s);
    for (const QString &warning : warnings.warnings())
        EXPECT_TRUE(warning.contains(full)) << warning.toStdString();
}

// A switch that is on fills its track with the accent; its focus ring stands apart from it, with
// the sheet's own colour between them, so the focus shows.
TEST_F(SettingsTabsViewTest, TheFocusRingOfASwitchThatIsOnStandsApartFromItsTrack)
{
    openOn(u"general"_s);
    QQuickItem *control = visible(u"habitsFeatureSwitch"_s);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->property("checked").toBool());
    control->forceActiveFocus(Qt::TabFocusReason);
    WindowFixture::settle();
    auto *track = control->property("indicator").value<QQuickItem *>();
    ASSERT_NE(track, nullptr);

    const QImage image = window->grabWindow();
    const QRectF shown = SceneItems::sceneRectOf(track);
    const qreal scale = image.width() / qreal(window->width());
    const auto pixel = [&](qreal x) {
        return image.pixelColor(QPoint(int(x * scale), int(shown.center().y() * scale)));
    };
    const QColor accent = fixture.theme.accentColor();
    const auto isAccent = [&accent](const QColor &colour) {
        return std::abs(colour.red() - accent.red()) + std::abs(colour.green() - accent.green())
            + std::abs(colour.blue() - accent.blue())
            < 60;
    };
    EXPECT_TRUE(isAccent(pixel(shown.right() - 1))) << "the track is on";
    EXPECT_FALSE(isAccent(pixel(shown.right() + 0.5))) << "the ring touches the track";
    EXPECT_TRUE(isAccent(pixel(shown.right() + 3))) << "no ring";
    expectNoWarnings();
}
