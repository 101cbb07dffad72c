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

#include <QFile>
#include <QFileInfo>
#include <utility>

using namespace Qt::StringLiterals;

SettingsDataController::SettingsDataController(ModelContext &context, WidgetSnapshotBuilder &widgets,
                                               const DeleteEverything::Services &erase, QString backupsFolder,
                                               QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_widgets(widgets)
    , m_erase(erase)
    , m_backupsFolder(std::move(backupsFolder))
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

QString SettingsDataController::proposedJSONName() const
{
    return tr("Quorvale Export %1.json").arg(Calendar::current().dateOf(Clock::now()).toString(Qt::ISODate));
}

QString SettingsDataController::proposedCSVName() const
{
    return tr("Quorvale Tasks %1.csv").arg(Calendar::current().dateOf(Clock::now()).toString(Qt::ISODate));
}

void SettingsDataController::refreshBackups()
{
    QList<MenuChoice> choices;
    for (const SettingsDataIO::BackupFile &backup : SettingsDataIO::listBackups(m_backupsFolder))
        choices.append(MenuChoice(backup.title, backup.path).withDetail(backupDateText(backup.modifiedAt)));
    m_backups = MenuChoice::list(choices);
    Q_EMIT backupsChanged();
}

bool SettingsDataController::beginJSONExport()
{
    const auto data = SettingsDataIO::exportJSONData(m_context, Clock::now());
    if (!data) {
        report(tr("Export failed"), tr("Couldn't read your data."));
        return false;
    }
    m_pendingExport = *data;
    return true;
}

bool SettingsDataController::beginCSVExport()
{
    m_pendingExport = SettingsDataIO::exportCSVString(m_context).toUtf8();
    return true;
}

void SettingsDataController::finishExport(const QUrl &file)
{
    const QString path = file.toLocalFile();
    if (path.isEmpty())
        return;
    const FileWriteStatus written = AtomicFile::write(path, m_pendingExport, AtomicFile::Access::Shared);
    m_pendingExport.clear();
    if (!written.isOk())
        report(tr("Export failed"), written.error());
    else
        report(tr("Export complete"), tr("Saved to %1.").arg(QFileInfo(path).fileName()));
}

void SettingsDataController::importFile(const QUrl &file)
{
    if (!file.isLocalFile())
        return;
    applyImport(file.toLocalFile());
}

void SettingsDataController::backUp()
{
    const SettingsDataIO::BackupResult result = SettingsDataIO::backUpNow(m_context, m_backupsFolder, Clock::now());
    if (!result.isOk()) {
        report(tr("Backup failed"), tr("Couldn't write the backup file."));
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
    DeleteEverything::run(m_erase);
    refreshBackups();
    report(tr("Data deleted"), tr("Quorvale has been reset to a fresh Inbox."));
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

void SettingsDataController::report(const QString &title, const QString &message)
{
    m_alertTitle = title;
    m_alertMessage = message;
    m_alertPresented = true;
    Q_EMIT alertChanged();
}
