/*
 * Runs the export, import, backup, restore and erase flows and tells their results through one
 * shared alert. An export is serialised first and waits in m_pendingExport while m_fileChoice
 * marks the open dialog; finishExport then writes it, with a question in between if the file
 * exists. Import and restore share applyImport, which reads and parses on the thread pool before
 * finishImport merges on the store's thread. Backup rows appear straight from the folder listing,
 * and their item counts follow as a coroutine reads one file after another.
 */
#include "app/settings/settingsdatacontroller.h"

#include "app/menuchoice.h"
#include "app/settings/backupdetailline.h"
#include "core/models/taskitem.h"
#include "core/services/backup/settingsdataio.h"
#include "core/services/tasks/notificationservice.h"
#include "core/services/widget/widgetsnapshotbuilder.h"
#include "core/support/datehelpers.h"
#include "platform/atomicfile.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/poolwork.h"
#include "platform/writejournal.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>
#include <utility>

using namespace Qt::StringLiterals;

// m_saveFolder is copied from m_folders because the folders parameter has been moved from by then.
// This needs m_folders to be declared before m_saveFolder in the class.
SettingsDataController::SettingsDataController(ModelContext &context, WidgetSnapshotBuilder &widgets,
                                               const DeleteEverything::Services &erase, Folders folders,
                                               QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_widgets(widgets)
    , m_erase(erase)
    , m_folders(std::move(folders))
    , m_saveFolder(m_folders.exports)
{
}

void SettingsDataController::setAlertPresented(bool presented)
{
    // Closing the alert keeps its title and message, which is why deleteEverything tests this flag
    // as well as the title before it corrects an alert.
    if (m_alertPresented == presented)
        return;
    m_alertPresented = presented;
    Q_EMIT alertChanged();
}

QString SettingsDataController::restoreQuestion() const
{
    if (m_restorePath.isEmpty())
        return {};
    // The date is the file's modification time, read from disk at each call and not taken from the
    // listing. If the file has gone since, the time is invalid and the date text is empty.
    return tr("Restore the backup of %1? Its items are merged into your current data: items you also have take "
              "the backup's version, and nothing is deleted.")
        .arg(backupDateText(QFileInfo(m_restorePath).lastModified()));
}

// A whole path: given a bare name, some file dialogs answer with no file at all.
QUrl SettingsDataController::proposedJSONFile() const
{
    const QString name =
        tr("Quorvale Export %1.json").arg(Calendar::current().dateOf(Clock::now()).toString(Qt::ISODate));
    return QUrl::fromLocalFile(QDir(m_saveFolder).filePath(name));
}

QUrl SettingsDataController::proposedCSVFile() const
{
    const QString name =
        tr("Quorvale Tasks %1.csv").arg(Calendar::current().dateOf(Clock::now()).toString(Qt::ISODate));
    return QUrl::fromLocalFile(QDir(m_saveFolder).filePath(name));
}

void SettingsDataController::refreshBackups()
{
    m_backupFiles = SettingsDataIO::listBackups(m_folders.backups);
    // Each refresh takes a new number. A coroutine still reading for an older listing sees the
    // difference after its current file and stops.
    ++m_listing;
    QList<MenuChoice> choices;
    for (const SettingsDataIO::BackupFile &backup : std::as_const(m_backupFiles))
        choices.append(MenuChoice(backup.title, backup.path).withDetail(backupDateText(backup.modifiedAt)));
    m_backups = MenuChoice::list(choices);
    Q_EMIT backupsChanged();
    // Details kept from earlier listings show at once; those of new or changed files arrive as
    // readBackupDetails gets to them.
    Q_EMIT backupDetailsChanged();
    readBackupDetails();
}

QVariantMap SettingsDataController::backupDetails() const
{
    QVariantMap details;
    for (const SettingsDataIO::BackupFile &backup : m_backupFiles) {
        // A backup without a detail gets no entry in the map, which tells "not read yet" apart
        // from "can't be read".
        const BackupDetail *detail = knownDetail(backup);
        if (!detail)
            continue;
        // No count means the file couldn't be read, while a count of 0 is a readable backup
        // without items. The 0 put in for a missing count never reaches the text.
        const int records = int(detail->records.value_or(0));
        const QString found = detail->records ? tr("%n item(s)", nullptr, records)
                                              : tr("Can't be read: damaged, or larger than an import takes");
        const QString date = backupDateText(backup.modifiedAt);
        const QString text = date.isEmpty() ? found : tr("%1 · %2").arg(date, found);
        details.insert(backup.path,
                       QVariant::fromValue(BackupDetailLine { .text = text, .readable = detail->records.has_value() }));
    }
    return details;
}

// A detail holds only while both size and modification time match the listing, so a file rewritten
// under the same name is read again. The pointer leads into m_backupDetails: use it before the
// next insert there.
const SettingsDataController::BackupDetail *
SettingsDataController::knownDetail(const SettingsDataIO::BackupFile &backup) const
{
    const auto found = m_backupDetails.constFind(backup.path);
    if (found == m_backupDetails.cend() || found->size != backup.size || found->modifiedAt != backup.modifiedAt)
        return nullptr;
    return &*found;
}

void SettingsDataController::readBackupDetails()
{
    QList<SettingsDataIO::BackupFile> unread;
    for (const SettingsDataIO::BackupFile &backup : std::as_const(m_backupFiles)) {
        if (!knownDetail(backup))
            unread.append(backup);
    }
    // The signal goes out even with nothing to read, so whoever waits for the details to be
    // complete isn't left waiting.
    if (unread.isEmpty()) {
        Q_EMIT backupDetailsRead();
        return;
    }
    // The lambda captures nothing and gets everything as parameters: those are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension. The QPointer lets it notice that the controller was destroyed during a read.
    [](QPointer<SettingsDataController> self, quint64 listing,
       QList<SettingsDataIO::BackupFile> unread) -> QCoro::Task<> {
        for (const SettingsDataIO::BackupFile &backup : std::as_const(unread)) {
            const QString path = backup.path;
            // Named before it is awaited: GCC 12 destroys temporaries of a co_await expression twice.
            const QFuture<std::optional<qsizetype>> reading = runInPool<std::optional<qsizetype>>(
                *QThreadPool::globalInstance(), [path] { return SettingsDataIO::readBackupRecordCount(path); });
            const std::optional<qsizetype> records = co_await reading;
            // After a newer refresh this result is dropped and backupDetailsRead is left to the
            // newer run, so listeners don't take an outdated listing for finished.
            if (!self || self->m_listing != listing)
                co_return;
            self->m_backupDetails.insert(path, { backup.modifiedAt, backup.size, records });
            Q_EMIT self->backupDetailsChanged();
        }
        Q_EMIT self->backupDetailsRead();
    }(QPointer(this), m_listing, std::move(unread));
}

QString SettingsDataController::fileButtonText(FileChoice choice, const QString &idle) const
{
    return m_fileChoice == choice ? tr("Opening…") : idle;
}

QString SettingsDataController::jsonExportButtonText() const
{
    return fileButtonText(FileChoice::JSONExport, tr("Export…"));
}

QString SettingsDataController::csvExportButtonText() const
{
    return fileButtonText(FileChoice::CSVExport, tr("Export…"));
}

QString SettingsDataController::importButtonText() const
{
    return fileButtonText(FileChoice::Import, tr("Import…"));
}

bool SettingsDataController::beginJSONExport()
{
    // Tested before anything is serialised, because the bytes waiting for an open dialog would
    // otherwise be overwritten. The export holds the data as it was when the button was pressed,
    // not when the file is saved.
    if (m_fileChoice != FileChoice::None)
        return false;
    const auto data = SettingsDataIO::exportJSONData(m_context, Clock::now());
    if (!data) {
        report(tr("Export failed"), tr("Couldn't read your data."));
        return false;
    }
    m_pendingExport = *data;
    return beginFileChoice(FileChoice::JSONExport);
}

bool SettingsDataController::beginCSVExport()
{
    if (m_fileChoice != FileChoice::None)
        return false;
    m_pendingExport = SettingsDataIO::exportCSVString(m_context).toUtf8();
    return beginFileChoice(FileChoice::CSVExport);
}

bool SettingsDataController::beginImport()
{
    // importing() has to be asked first: beginFileChoice already marks a dialog as open, and
    // nothing would take that back here.
    return !importing() && beginFileChoice(FileChoice::Import);
}

void SettingsDataController::cancelFileChoice()
{
    m_pendingExport.clear();
    endFileChoice();
}

void SettingsDataController::finishExport(const QUrl &file)
{
    // Read from m_fileChoice before endFileChoice resets it. In a CSV export "plans" becomes
    // "plans.csv", while "plans.txt" keeps its ending.
    const QString suffix = m_fileChoice == FileChoice::CSVExport ? u"csv"_s : u"json"_s;
    QString path = localPathOf(file);
    // As the desktop's own dialogs do, a name typed without an ending gets the export's.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += u'.' + suffix;
    if (path.isEmpty()) {
        endFileChoice();
        m_pendingExport.clear();
        report(tr("Export failed"), tr("The file dialog gave no file to save to. Nothing was written."));
        return;
    }
    // The first try is never allowed to replace a file; an existing one leads to replaceQuestion
    // instead.
    saveExport(path, false);
}

QString SettingsDataController::replaceQuestion() const
{
    if (m_replacePath.isEmpty())
        return {};
    const QFileInfo file(m_replacePath);
    return tr("“%1” already exists in “%2”. Replacing it overwrites what it holds now.")
        .arg(file.fileName(), QDir(file.absolutePath()).dirName());
}

void SettingsDataController::confirmReplace()
{
    // Taking the path out first makes a second confirmation find it empty and write nothing. The
    // bytes and the file choice are still those of the first try.
    const QString path = std::exchange(m_replacePath, {});
    Q_EMIT replaceQuestionChanged();
    if (!path.isEmpty())
        saveExport(path, true);
}

// Gives back the declined path so that the save dialog can start from it. The export stays open,
// with its bytes and m_fileChoice kept, until finishExport or cancelFileChoice ends it.
QUrl SettingsDataController::cancelReplace()
{
    const QString path = std::exchange(m_replacePath, {});
    Q_EMIT replaceQuestionChanged();
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

void SettingsDataController::saveExport(const QString &path, bool replace)
{
    if (QFileInfo(path).isDir()) {
        endFileChoice();
        m_pendingExport.clear();
        report(tr("Export failed"), tr("%1 is a folder. Nothing was written.").arg(path));
        return;
    }
    WriteJournal journal(m_folders.exportJournal);
    // create reports an existing file through its status, so the write itself answers whether one
    // is there. A look beforehand could be out of date by the time of the write.
    const FileWriteStatus written = replace
        ? AtomicFile::write(path, m_pendingExport, AtomicFile::Access::Shared, &journal)
        : AtomicFile::create(path, m_pendingExport, AtomicFile::Access::Shared, &journal);
    // This way out leaves m_pendingExport and m_fileChoice set: confirmReplace writes the same
    // bytes, and a finishExport after cancelReplace still needs the choice for the ending.
    if (written.fileExisted()) {
        m_replacePath = path;
        Q_EMIT replaceQuestionChanged();
        return;
    }
    // From here the export is over whether or not the write worked. After a failure the bytes are
    // gone as well, and a new try begins with the export button.
    endFileChoice();
    m_pendingExport.clear();
    if (!written.isOk()) {
        report(tr("Export failed"), written.error());
        return;
    }
    // The next export proposes the folder this one went to.
    if (const QString folder = QFileInfo(path).absolutePath(); folder != m_saveFolder) {
        m_saveFolder = folder;
        Q_EMIT saveFolderChanged();
    }
    report(tr("Export complete"), tr("Saved to %1.").arg(QFileInfo(path).fileName()));
}

void SettingsDataController::importFile(const QUrl &file)
{
    // Ended before the path is looked at, so the button leaves "Opening…" even when the dialog
    // gave no usable file.
    endFileChoice();
    const QString path = localPathOf(file);
    if (path.isEmpty()) {
        report(tr("Import failed"), tr("The file dialog gave no file to read."));
        return;
    }
    applyImport(path, tr("Reading %1…").arg(QFileInfo(path).fileName()), Merge::Import);
}

void SettingsDataController::backUp()
{
    const SettingsDataIO::BackupResult result = SettingsDataIO::backUpNow(m_context, m_folders.backups, Clock::now());
    if (!result.isOk()) {
        report(tr("Backup failed"), result.error);
        return;
    }
    // Listed again before the alert goes up, so the new backup is already among the rows.
    refreshBackups();
    report(tr("Backup saved"), QFileInfo(result.path).fileName());
}

void SettingsDataController::askRestore(const QString &path)
{
    // No question is raised during an import, since applyImport would drop the confirmed restore
    // without a word.
    if (importing())
        return;
    m_restorePath = path;
    Q_EMIT restoreQuestionChanged();
}

void SettingsDataController::confirmRestore()
{
    const QString path = std::exchange(m_restorePath, {});
    Q_EMIT restoreQuestionChanged();
    if (!path.isEmpty())
        applyImport(path, tr("Restoring %1…").arg(QFileInfo(path).completeBaseName()), Merge::Restore);
}

void SettingsDataController::cancelRestore()
{
    m_restorePath.clear();
    Q_EMIT restoreQuestionChanged();
}

bool SettingsDataController::confirmsDeletion(const QString &typed)
{
    // The match is exact, so "delete" or "DELETE" with a space after it is refused. The word isn't
    // translated either: a translated prompt still has to ask for DELETE.
    return typed == u"DELETE"_s;
}

void SettingsDataController::deleteEverything()
{
    // Gets the controller as a parameter and captures nothing, so the copy inside whenSaved can
    // outlive this call.
    const auto reportDone = [](SettingsDataController &self) {
        self.report(tr("Data deleted"), tr("Quorvale has been reset to a fresh Inbox."));
    };
    // The title also identifies the alert: whenSaved compares it with the one showing, so that
    // another alert raised in the meantime isn't replaced.
    const QString unsavedTitle = tr("Data deleted, not saved yet");
    // A reset the retries finish later corrects its alert while it is still up.
    const auto whenSaved = [self = QPointer(this), reportDone, unsavedTitle] {
        if (self && self->m_alertPresented && self->m_alertTitle == unsavedTitle)
            reportDone(*self);
    };
    const DeleteEverything::Outcome outcome = DeleteEverything::run(m_erase, whenSaved);
    refreshBackups();
    switch (outcome.state) {
    case DeleteEverything::Outcome::State::Done:
        reportDone(*this);
        break;
    case DeleteEverything::Outcome::State::NotStarted:
        report(tr("Nothing deleted"), tr("Your data is unchanged: %1").arg(outcome.error));
        break;
    case DeleteEverything::Outcome::State::Unsaved:
        report(unsavedTitle,
               tr("Quorvale shows a fresh Inbox, but the reset couldn't be written yet: %1 It keeps trying, and "
                  "finishes the reset when Quorvale opens next.")
                   .arg(outcome.error));
        break;
    }
}

QString SettingsDataController::localPathOf(const QUrl &answer)
{
    if (answer.isLocalFile())
        return answer.toLocalFile();
    // Qt's own dialog answers with a name typed into it as a bare path, without the file scheme.
    const QString bare = answer.scheme().isEmpty() ? answer.toString() : QString();
    // Only an absolute path passes, tidied by cleanPath. A bare "plans.json" or a web address
    // gives an empty path, which the callers report as no file.
    return QDir::isAbsolutePath(bare) ? QDir::cleanPath(bare) : QString();
}

QString SettingsDataController::backupDateText(const QDateTime &modifiedAt)
{
    // backupDetails relies on the empty text to leave out the date and its separator.
    if (!modifiedAt.isValid())
        return {};
    return DateHelpers::mediumDateTime(modifiedAt);
}

SettingsDataController::ImportFile SettingsDataController::readImportFile(const QString &path)
{
    QFile file(path);
    // Runs on a pool thread, so it works from the path alone and touches no controller. The size
    // is tested before readAll, which keeps an oversized file out of memory. Such a file comes
    // back like one that couldn't be opened, unlike a file that opened but didn't parse.
    if (!file.open(QIODevice::ReadOnly) || file.size() > SettingsDataIO::maximumImportBytes)
        return {};
    return { true, SettingsDataIO::readImport(file.readAll()) };
}

void SettingsDataController::setImportStep(const QString &step)
{
    if (m_importStep == step)
        return;
    m_importStep = step;
    Q_EMIT importingChanged();
}

void SettingsDataController::applyImport(const QString &path, const QString &step, Merge merge)
{
    if (importing())
        return;
    setImportStep(step);
    // Parameters instead of captures, for the same reason as in readBackupDetails. If the
    // controller is destroyed during the read, the parsed file is dropped and nothing is merged.
    [](QPointer<SettingsDataController> self, QString path, Merge merge) -> QCoro::Task<> {
        const QFuture<ImportFile> reading =
            runInPool<ImportFile>(*QThreadPool::globalInstance(), [path] { return readImportFile(path); });
        ImportFile read = co_await reading;
        // A read done before it was awaited goes on without a pause: the merge still waits for the
        // window's next turn, so the call that starts an import always returns with it under way.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (self)
            self->finishImport(std::move(read), merge);
    }(QPointer(this), path, merge);
}

// Only the merge runs here, on the store's thread: the file was read and parsed on the pool.
void SettingsDataController::finishImport(ImportFile read, Merge merge)
{
    // Each way out of this method ends here. The step is cleared before the alert and
    // importFinished, so listeners to either find no step text left over.
    const auto finish = [this](const QString &title, const QString &message) {
        setImportStep({});
        report(title, message);
        Q_EMIT importFinished();
    };
    const bool restore = merge == Merge::Restore;
    if (!read.opened) {
        finish(restore ? tr("Restore failed") : tr("Import failed"), tr("Couldn't read the file."));
        return;
    }
    // Without a document the file opened but didn't parse; a default result then takes the place
    // of a merge and the store isn't touched.
    const SettingsDataIO::ImportResult result = read.document
        ? SettingsDataIO::importDocument(std::move(*read.document), m_context)
        : SettingsDataIO::ImportResult();
    using Status = SettingsDataIO::ImportResult::Status;
    // Tested before the counts, so that trouble with the store isn't told as a file without data.
    if (result.status == Status::StoreUnreadable) {
        finish(restore ? tr("Restore failed") : tr("Import failed"), result.error);
        return;
    }
    // Unchanged items count as data: 0 added, 0 updated and 5 unchanged still ends as complete. A
    // file whose items were all left out stops here.
    if (result.status == Status::Unreadable || result.inserted + result.updated + result.unchanged == 0) {
        finish(restore ? tr("Nothing restored") : tr("Nothing imported"),
               tr("The file didn't contain any Quorvale data."));
        return;
    }
    // Reached after a failed save too, as that status is only tested further down: reminders and
    // widgets follow the merged items either way.
    for (const TaskItem *task : result.tasks)
        NotificationService::reschedule(*task);
    m_widgets.requestRefresh();
    // The sum only picks the plural form, as the text has no %n. With 1 added and 2 updated the
    // form is the one for 3, and the text still names 1 and 2.
    QString counts = tr("Added %1 and updated %2 item(s).", nullptr, int(result.inserted + result.updated))
                         .arg(result.inserted)
                         .arg(result.updated);
    if (result.unchanged > 0)
        counts += u' ' + tr("%n item(s) already matched the file.", nullptr, result.unchanged);
    if (result.leftOut > 0)
        counts += u' '
            + tr("%n item(s) in the file lacked what Quorvale needs to add it and was/were left out.", nullptr,
                 result.leftOut);
    if (result.textsCut > 0)
        counts +=
            u' ' + tr("%n name(s) or note(s) longer than Quorvale keeps was/were shortened.", nullptr, result.textsCut);
    if (result.status == Status::SaveFailed)
        finish(restore ? tr("Restore not saved") : tr("Import not saved"),
               tr("%1 They couldn't be saved yet: %2").arg(counts, result.error));
    else
        finish(restore ? tr("Restore complete") : tr("Import complete"), counts);
}

bool SettingsDataController::beginFileChoice(FileChoice choice)
{
    // Exports and imports share this one slot, so only one file dialog can be under way at a time;
    // false means it is taken.
    if (m_fileChoice != FileChoice::None)
        return false;
    m_fileChoice = choice;
    Q_EMIT fileChoiceChanged();
    return true;
}

void SettingsDataController::endFileChoice()
{
    if (m_fileChoice == FileChoice::None)
        return;
    m_fileChoice = FileChoice::None;
    Q_EMIT fileChoiceChanged();
}

void SettingsDataController::report(const QString &title, const QString &message)
{
    // A new report takes over an alert still showing. The signal goes out even then, whereas
    // setAlertPresented(true) would return early and leave the old texts on screen.
    m_alertTitle = title;
    m_alertMessage = message;
    m_alertPresented = true;
    Q_EMIT alertChanged();
}
