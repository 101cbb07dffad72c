#include "app/settings/settingsdatacontroller.h"

#include "app/menuchoice.h"
#include "core/models/taskitem.h"
#include "core/services/backup/settingsdataio.h"
#include "core/services/tasks/notificationservice.h"
#include "core/services/widget/widgetsnapshotbuilder.h"
#include "core/support/datehelpers.h"
#include "platform/atomicfile.h"
#include "platform/calendar.h"
#include "platform/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

using namespace Qt::StringLiterals;

SettingsDataController::SettingsDataController(ModelContext &context, WidgetSnapshotBuilder &widgets,
                                               const DeleteEverything::Services &erase, Folders folders,
                                               QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_widgets(widgets)
    , m_erase(erase)
    , m_folders(std::move(folders))
{
}

void SettingsDataController::setAlertPresented(bool presented)
{
    if (m_alertPresented == presented)
        return;
    m_alertPresented = presented;
    Q_EMIT alertChanged();
}

QString SettingsDataController::restoreQuestion() const
{
    if (m_restorePath.isEmpty())
        return {};
    return tr("Restore the backup of %1? Its items are merged into your current data: items you also have take "
              "the backup's version, and nothing is deleted.")
        .arg(backupDateText(QFileInfo(m_restorePath).lastModified()));
}

// A whole path: given a bare name, some file dialogs answer with no file at all.
QUrl SettingsDataController::proposedJSONFile() const
{
    const QString name =
        tr("Quorvale Export %1.json").arg(Calendar::current().dateOf(Clock::now()).toString(Qt::ISODate));
    return QUrl::fromLocalFile(QDir(m_folders.exports).filePath(name));
}

QUrl SettingsDataController::proposedCSVFile() const
{
    const QString name =
        tr("Quorvale Tasks %1.csv").arg(Calendar::current().dateOf(Clock::now()).toString(Qt::ISODate));
    return QUrl::fromLocalFile(QDir(m_folders.exports).filePath(name));
}

void SettingsDataController::refreshBackups()
{
    QList<MenuChoice> choices;
    for (const SettingsDataIO::BackupFile &backup : SettingsDataIO::listBackups(m_folders.backups))
        choices.append(MenuChoice(backup.title, backup.path).withDetail(backupDateText(backup.modifiedAt)));
    m_backups = MenuChoice::list(choices);
    Q_EMIT backupsChanged();
}

bool SettingsDataController::beginJSONExport()
{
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
    return beginFileChoice(FileChoice::Import);
}

void SettingsDataController::cancelFileChoice()
{
    m_pendingExport.clear();
    endFileChoice();
}

void SettingsDataController::finishExport(const QUrl &file)
{
    endFileChoice();
    const QString path = file.isLocalFile() ? file.toLocalFile() : QString();
    if (path.isEmpty()) {
        m_pendingExport.clear();
        report(tr("Export failed"), tr("The file dialog gave no file to save to. Nothing was written."));
        return;
    }
    const FileWriteStatus written = AtomicFile::write(path, m_pendingExport, AtomicFile::Access::Shared);
    m_pendingExport.clear();
    if (!written.isOk())
        report(tr("Export failed"), written.error());
    else
        report(tr("Export complete"), tr("Saved to %1.").arg(QFileInfo(path).fileName()));
}

void SettingsDataController::importFile(const QUrl &file)
{
    endFileChoice();
    if (!file.isLocalFile() || file.toLocalFile().isEmpty()) {
        report(tr("Import failed"), tr("The file dialog gave no file to read."));
        return;
    }
    applyImport(file.toLocalFile());
}

void SettingsDataController::backUp()
{
    const SettingsDataIO::BackupResult result = SettingsDataIO::backUpNow(m_context, m_folders.backups, Clock::now());
    if (!result.isOk()) {
        report(tr("Backup failed"), result.error);
        return;
    }
    refreshBackups();
    report(tr("Backup saved"), QFileInfo(result.path).fileName());
}

void SettingsDataController::askRestore(const QString &path)
{
    m_restorePath = path;
    Q_EMIT restoreQuestionChanged();
}

void SettingsDataController::confirmRestore()
{
    const QString path = std::exchange(m_restorePath, {});
    Q_EMIT restoreQuestionChanged();
    if (!path.isEmpty())
        applyImport(path);
}

void SettingsDataController::cancelRestore()
{
    m_restorePath.clear();
    Q_EMIT restoreQuestionChanged();
}

bool SettingsDataController::confirmsDeletion(const QString &typed)
{
    return typed == u"DELETE"_s;
}

void SettingsDataController::deleteEverything()
{
    const DeleteEverything::Outcome outcome = DeleteEverything::run(m_erase);
    refreshBackups();
    switch (outcome.state) {
    case DeleteEverything::Outcome::State::Done:
        report(tr("Data deleted"), tr("Quorvale has been reset to a fresh Inbox."));
        break;
    case DeleteEverything::Outcome::State::NotStarted:
        report(tr("Nothing deleted"), tr("Your data is unchanged: %1").arg(outcome.error));
        break;
    case DeleteEverything::Outcome::State::Unsaved:
        report(tr("Data deleted, not saved yet"),
               tr("Quorvale shows a fresh Inbox, but the reset couldn't be written yet: %1 It keeps trying, and "
                  "finishes the reset when Quorvale opens next.")
                   .arg(outcome.error));
        break;
    }
}

QString SettingsDataController::backupDateText(const QDateTime &modifiedAt)
{
    if (!modifiedAt.isValid())
        return {};
    return DateHelpers::mediumDateTime(modifiedAt);
}

void SettingsDataController::applyImport(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > SettingsDataIO::maximumImportBytes) {
        report(tr("Import failed"), tr("Couldn't read the file."));
        return;
    }
    const QByteArray data = file.readAll();
    const SettingsDataIO::ImportResult result = SettingsDataIO::importJSON(data, m_context);
    using Status = SettingsDataIO::ImportResult::Status;
    if (result.status == Status::StoreUnreadable) {
        report(tr("Import failed"), result.error);
        return;
    }
    if (result.status == Status::Unreadable || result.inserted + result.updated == 0) {
        report(tr("Nothing imported"), tr("The file didn't contain any Quorvale data."));
        return;
    }
    for (const TaskItem *task : result.tasks)
        NotificationService::reschedule(*task);
    m_widgets.requestRefresh();
    const QString counts = result.inserted + result.updated == 1
        ? tr("Added %1 and updated %2 item.").arg(result.inserted).arg(result.updated)
        : tr("Added %1 and updated %2 items.").arg(result.inserted).arg(result.updated);
    if (result.status == Status::SaveFailed)
        report(tr("Import not saved"), tr("%1 They couldn't be saved yet: %2").arg(counts, result.error));
    else
        report(tr("Import complete"), counts);
}

bool SettingsDataController::beginFileChoice(FileChoice choice)
{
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
    m_alertTitle = title;
    m_alertMessage = message;
    m_alertPresented = true;
    Q_EMIT alertChanged();
}
