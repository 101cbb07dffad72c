#pragma once

#include "core/services/backup/deleteeverything.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ModelContext;
class WidgetSnapshotBuilder;

// The Data tab: exports to a file the user picks, the merge import, the backups folder with its
// restore (after a question naming the backup's date) and "Delete Everything". Every outcome
// ends in one alert whose title and message it sets.
class SettingsDataController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings sheet makes its tab controllers")
    /// One MenuChoice per backup, newest first: label (its name), detail (its date), value (its path).
    Q_PROPERTY(QVariantList backups READ backups NOTIFY backupsChanged)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY alertChanged)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY alertChanged)
    Q_PROPERTY(bool alertPresented READ alertPresented WRITE setAlertPresented NOTIFY alertChanged)
    /// The question before a restore, naming the backup's date; empty when none is asked.
    Q_PROPERTY(QString restoreQuestion READ restoreQuestion NOTIFY restoreQuestionChanged)
    /// The file names the save dialogs propose, with today's date.
    Q_PROPERTY(QString proposedJSONName READ proposedJSONName NOTIFY backupsChanged)
    Q_PROPERTY(QString proposedCSVName READ proposedCSVName NOTIFY backupsChanged)
    Q_PROPERTY(QString backupsFolder READ backupsFolder CONSTANT)

public:
    SettingsDataController(ModelContext &context, WidgetSnapshotBuilder &widgets,
                           const DeleteEverything::Services &erase, QString backupsFolder, QObject *parent = nullptr);

    [[nodiscard]] QVariantList backups() const { return m_backups; }
    [[nodiscard]] QString alertTitle() const { return m_alertTitle; }
    [[nodiscard]] QString alertMessage() const { return m_alertMessage; }
    [[nodiscard]] bool alertPresented() const { return m_alertPresented; }
    void setAlertPresented(bool presented);
    [[nodiscard]] QString restoreQuestion() const;
    [[nodiscard]] QString proposedJSONName() const;
    [[nodiscard]] QString proposedCSVName() const;
    [[nodiscard]] QString backupsFolder() const { return m_backupsFolder; }

    // Reads the backups folder again; the tab does it each time it is shown.
    Q_INVOKABLE void refreshBackups();
    // Builds the document to save; false, with the alert shown, when there is nothing to save.
    Q_INVOKABLE bool beginJSONExport();
    Q_INVOKABLE bool beginCSVExport();
    // Writes what the export built into the file the user chose.
    Q_INVOKABLE void finishExport(const QUrl &file);
    Q_INVOKABLE void importFile(const QUrl &file);
    Q_INVOKABLE void backUp();
    // Asks before restoring the backup at this path; confirmRestore() merges it.
    Q_INVOKABLE void askRestore(const QString &path);
    Q_INVOKABLE void confirmRestore();
    Q_INVOKABLE void cancelRestore();
    // Whether the text typed in the erase dialog confirms it: "DELETE" exactly.
    [[nodiscard]] Q_INVOKABLE static bool confirmsDeletion(const QString &typed);
    Q_INVOKABLE void deleteEverything();

    // The date a backup row shows: the file's modification time in the user's locale.
    [[nodiscard]] static QString backupDateText(const QDateTime &modifiedAt);

Q_SIGNALS:
    void backupsChanged();
    void alertChanged();
    void restoreQuestionChanged();

private:
    void applyImport(const QString &path);
    void report(const QString &title, const QString &message);

    ModelContext &m_context;
    WidgetSnapshotBuilder &m_widgets;
    DeleteEverything::Services m_erase;
    QString m_backupsFolder;
    QVariantList m_backups;
    QString m_alertTitle;
    QString m_alertMessage;
    bool m_alertPresented = false;
    QString m_restorePath;
    QByteArray m_pendingExport;
};
