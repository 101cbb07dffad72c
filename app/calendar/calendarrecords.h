#pragma once

#include <QList>
#include <QObject>
#include <memory>

class AppState;
class ExternalEvent;
class ModelChanges;
class ModelContext;
class SectionRefresh;
class SharedBusyBlock;
class TaskItem;
class UserAccount;

// The records the calendar's views draw from: every task, every account that may take one, the
// busy blocks and the imported events. Read again, kind by kind, when a change touches them;
// every task is read again on each change of one, so not while the section is hidden.
class CalendarRecords : public QObject {
    Q_OBJECT

public:
    CalendarRecords(ModelContext &context, AppState &appState, QObject *parent = nullptr);
    ~CalendarRecords() override;

    [[nodiscard]] const QList<TaskItem *> &tasks() const { return m_tasks; }
    [[nodiscard]] const QList<UserAccount *> &accounts() const { return m_accounts; }
    [[nodiscard]] const QList<SharedBusyBlock *> &busyBlocks() const { return m_busyBlocks; }
    [[nodiscard]] const QList<ExternalEvent *> &events() const { return m_events; }
    // The store they come from, for what a view asks of one task (whether it is blocked).
    [[nodiscard]] const ModelContext &context() const { return m_context; }

Q_SIGNALS:
    // The accounts were read again; changed() follows.
    void accountsChanged();
    // Something the calendar shows changed: a record read again, or an imported calendar or
    // account that decides which events show.
    void changed();

private:
    void onChangesPublished(const ModelChanges &changes);
    void applyChanges();

    ModelContext &m_context;
    // The kinds of record changed since they were last read.
    struct Stale {
        bool tasks = false;
        bool accounts = false;
        bool busyBlocks = false;
        bool events = false;
    };
    Stale m_stale;
    std::unique_ptr<SectionRefresh> m_refresh;
    QList<TaskItem *> m_tasks;
    QList<UserAccount *> m_accounts;
    QList<SharedBusyBlock *> m_busyBlocks;
    QList<ExternalEvent *> m_events;
};
