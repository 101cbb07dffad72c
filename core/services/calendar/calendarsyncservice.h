#pragma once

#include "core/services/calendar/calendartransfer.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QThreadPool>
#include <QUuid>
#include <memory>

class CalendarAccount;
class CalendarProviding;
class ExternalEvent;
class ModelContext;
class WritableCalendarProviding;

// Imports the calendars and events of the calendar accounts into the store over a window around
// today, keeps the user's choices per calendar, and writes the edit of one imported event back
// to the calendars on this computer. Lives on the main thread; only the providers' calls run on
// threads of its own, which it waits for before it goes. Nothing it imports is queued for sync:
// calendar data never leaves the machine.
class CalendarSyncService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSyncingAll READ isSyncingAll NOTIFY isSyncingAllChanged)

public:
    // systemCalendar serves the "apple" accounts and takes the pushed edits; it outlives this.
    explicit CalendarSyncService(WritableCalendarProviding &systemCalendar, QObject *parent = nullptr);
    // Waits for the calls of the passes and pushes under way, which read the system calendar.
    ~CalendarSyncService() override;

    // Waits until no call of a provider runs: a pass or a push still under way goes on once the
    // main thread turns again, and a call started later runs as usual.
    void finishWork();

    [[nodiscard]] bool isSyncingAll() const { return m_isSyncingAll; }
    [[nodiscard]] QSet<QUuid> syncingAccountIDs() const;
    [[nodiscard]] bool isSyncing(const QUuid &accountID) const { return m_passes.contains(accountID); }
    // The files of this calendar (its record's id) that its account's last pass could not read.
    // Kept for this run only: the next pass of the account finds them again.
    [[nodiscard]] QList<UnreadFileDTO> unreadFiles(const QUuid &calendarID) const
    {
        return m_unreadFiles.value(calendarID);
    }
    // The files of this calendar that the account's last pass read only in part: by default those
    // whose series repeat more often than their share of one read, else those whose texts were
    // longer than their bounds.
    [[nodiscard]] QStringList cutFiles(const QUuid &calendarID,
                                       CutFileDTO::What what = CutFileDTO::What::Occurrences) const;

    // One pass for every enabled account, one after another; a call while one runs returns at once.
    // With a calendar of this computer chosen, an empty store gets its default accounts first.
    QCoro::Task<> syncAll(ModelContext &context);
    // One pass for this account, enabled or not.
    QCoro::Task<> sync(CalendarAccount *account, ModelContext &context);
    // The passes under way write nothing more once their reads come back (the store is being
    // erased); later passes run as usual.
    void cancelAll();

    // From one month before the start of today to three months after it.
    [[nodiscard]] DateInterval window() const;

    // Creates the three default accounts in an empty store; otherwise moves a retired account
    // over. True when it created them.
    bool seedAccountsIfNeeded(ModelContext &context);

    // Whether the event belongs to a two-way calendar on this computer that may be written.
    [[nodiscard]] bool canPushEdits(const ExternalEvent &event) const;
    // What the user changed in an imported event.
    struct EventEdit {
        QString title;
        QDateTime startDate;
        QDateTime endDate;
    };
    // Writes the edit into the calendar file and, only once that succeeded, into the record with
    // an activity entry. A failure lands in the account's lastSyncError and leaves the record as
    // it was. True when the edit was written.
    QCoro::Task<bool> pushEdit(ExternalEvent *event, EventEdit edit, ModelContext &context);

    static void apply(const EventDTO &dto, ExternalEvent &event);

Q_SIGNALS:
    void isSyncingAllChanged();
    void syncingAccountIDsChanged();
    // The unread files or the calendars cut short changed.
    void calendarProblemsChanged();

private:
    // The system calendar is lent, not owned: this waits for every call on it before it goes.
    [[nodiscard]] std::shared_ptr<CalendarProviding> provider(const CalendarAccount &account) const;
    void setSyncingAll(bool syncing);
    void setSyncing(const QUuid &accountID, bool syncing);
    void setCalendarProblems(const CalendarAccount &account, const FetchedEvents &fetched);
    void migrateLegacyWorkAccount(const QList<CalendarAccount *> &accounts, ModelContext &context);

    WritableCalendarProviding &m_systemCalendar;
    bool m_isSyncingAll = false;
    quint64 m_generation = 0;
    // The passes under way of each account: one may start while another still runs.
    QHash<QUuid, int> m_passes;
    QHash<QUuid, QList<UnreadFileDTO>> m_unreadFiles;
    QHash<QUuid, QList<CutFileDTO>> m_cutFiles;
    // Last, so it goes first: its calls have ended before any other member goes.
    QThreadPool m_pool;
};
