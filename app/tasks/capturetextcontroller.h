#pragma once

#include "core/models/tasklist.h"
#include "core/services/capture/capturedcommitment.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class DateDetector;
class ModelChanges;
class ModelContext;
class TaskIndex;
class SettingsStore;

// "Add from Text": the dated commitments found in pasted text, which the user ticks, retitles
// and sends to a list; only the ticked ones become tasks, and only when added.
class CaptureTextController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The add-from-text sheet is made by the application")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    /// CaptureProposalRow values, earliest first.
    Q_PROPERTY(QVariantList proposals READ proposals NOTIFY proposalsChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY textChanged)
    Q_PROPERTY(QString addButtonTitle READ addButtonTitle NOTIFY proposalsChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY proposalsChanged)
    Q_PROPERTY(QString targetName READ targetName NOTIFY targetChanged)
    /// MenuChoice entries of the lists to choose from, in the user's order; the value is the list.
    Q_PROPERTY(QVariantList lists READ lists NOTIFY listsChanged)

public:
    CaptureTextController(ModelContext &context, TaskIndex &index, const SettingsStore &settings,
                          const DateDetector &detector, QObject *parent = nullptr);

    // Starts over with no text, no proposals and the Inbox.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void setChosen(const QString &proposalID, bool chosen);
    Q_INVOKABLE void setTitle(const QString &proposalID, const QString &title);
    // Null sends the tasks to the Inbox.
    Q_INVOKABLE void chooseList(TaskList *list);
    // Makes a task of each chosen proposal in date order, above every other task; returns how many.
    Q_INVOKABLE int addSelected();

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] const QList<CapturedCommitment> &proposalList() const { return m_proposals; }
    [[nodiscard]] bool isChosen(const QUuid &proposalID) const { return m_chosen.contains(proposalID); }
    [[nodiscard]] QVariantList proposals() const;
    [[nodiscard]] QString emptyMessage() const;
    [[nodiscard]] QString addButtonTitle() const;
    [[nodiscard]] bool canAdd() const { return !m_chosen.isEmpty(); }
    [[nodiscard]] QString targetName() const;
    [[nodiscard]] QVariantList lists() const;

Q_SIGNALS:
    void textChanged();
    void proposalsChanged();
    void targetChanged();
    void listsChanged();

private:
    // Finds the proposals again; one the user unticked stays unticked while its title and moment stay.
    void refreshProposals();
    [[nodiscard]] qsizetype indexOf(const QString &proposalID) const;

    ModelContext &m_context;
    TaskIndex &m_index;
    const SettingsStore &m_settings;
    const DateDetector &m_detector;
    QString m_text;
    QList<CapturedCommitment> m_proposals;
    QSet<QUuid> m_chosen;
    QPointer<TaskList> m_target;
};
