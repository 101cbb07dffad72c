/*
 * Holds notification requests until their time and passes the due ones to the presenter. add()
 * shows a request without a time at once and puts the others in m_pending; arm() sets the timer
 * for the earliest, and deliverDue() collects what has come due, moves repeating entries on and
 * takes finished ones out. Due requests then wait in m_awaitingWrite until onWritten() reports on
 * the write that leaves them out of the file. Every change to m_pending is also passed to
 * m_writer, and m_identifiers mirrors its identifiers, so the three must change together.
 */
#include "platform/notifications/desktopnotificationcenter.h"

#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/notifications/notificationdelegate.h"
#include "platform/notifications/notificationpresenter.h"
#include "platform/notifications/notificationschedule.h"
#include "platform/notifications/repeatedreminders.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
// The longest the timer sleeps, so a clock change, a new time zone or a wake-up is noticed soon.
constexpr qint64 maxSleepMs = 60 * 1000;
constexpr std::chrono::milliseconds firstRetryDelay(500);
} // namespace

// Reads the file once, before any member exists, so that the private constructor can divide its
// contents among the members.
DesktopNotificationCenter::DesktopNotificationCenter(NotificationPresenter &presenter, const QString &filePath,
                                                     TimerSource &timers, QObject *parent)
    : DesktopNotificationCenter(presenter, filePath, PendingNotificationFile::read(filePath), timers, parent)
{
}

// The zone stored in the file is preferred to the current one, so the first deliverDue() notices a
// zone that changed while the application was closed. The writer starts from m_pending and
// m_timeZone, so both must be declared before it.
DesktopNotificationCenter::DesktopNotificationCenter(NotificationPresenter &presenter, const QString &filePath,
                                                     PendingNotificationFile::Contents contents, TimerSource &timers,
                                                     QObject *parent)
    : NotificationCenter(parent)
    , m_presenter(presenter)
    , m_filePath(filePath)
    , m_pending(std::move(contents.pending))
    , m_timeZone(contents.timeZone.isValid() ? contents.timeZone : Calendar::current().timeZone())
    , m_needsCopy(contents.needsCopy)
    , m_lastCheck(Clock::now())
    , m_deliveryTimer(timers.createTimer())
    , m_retryTimer(timers.createTimer())
    , m_retry(firstRetryDelay)
    , m_writer(filePath, m_pending, m_timeZone)
{
    if (!contents.error.isEmpty())
        qCWarning(lcNotifications).noquote() << contents.error;
    m_identifiers.reserve(m_pending.size());
    for (const PendingNotification &entry : std::as_const(m_pending))
        m_identifiers.insert(entry.request.identifier);

    m_deliveryTimer->setSingleShot(true);
    connect(m_deliveryTimer.get(), &Timer::timeout, this, &DesktopNotificationCenter::deliverDue);
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer.get(), &Timer::timeout, this, [this] { (void)save(); });
    m_saveTimer.setSingleShot(true);
    // A zero interval gathers all changes made in one turn of the event loop into one write.
    m_saveTimer.setInterval(0);
    connect(&m_saveTimer, &QTimer::timeout, this, [this] { (void)save(); });
    connect(&m_writer, &PendingNotificationWriter::written, this, &DesktopNotificationCenter::onWritten);
    connect(&presenter, &NotificationPresenter::actionInvoked, this, &DesktopNotificationCenter::onActionInvoked);
    connect(&presenter, &NotificationPresenter::closed, this,
            [this](const QString &identifier) { m_shown.remove(identifier); });
    // The last state reaches the disk, and what waited for it shows, while the delegate still lives.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &DesktopNotificationCenter::flush);
    // What fell due while the application was not running goes out on the first turn of the loop.
    m_deliveryTimer->start(std::chrono::milliseconds(0));
}

DesktopNotificationCenter::~DesktopNotificationCenter()
{
    // The presenter is held by reference and must still live here, since flushing can show
    // requests that waited for their write.
    flush();
}

void DesktopNotificationCenter::add(const NotificationRequest &request)
{
    const QDateTime now = Clock::now();
    // A request with neither a date nor a repetition shows now and leaves a pending one of the
    // same identifier in place.
    if (!request.fireDate && !request.repeats) {
        present(request);
        return;
    }
    // The older request goes even if the new one turns out never to fire.
    removePending({ request.identifier });
    const auto fireDate = NotificationSchedule::firstFireDate(request, now, Calendar::current());
    if (!fireDate) {
        qCWarning(lcNotifications) << "dropping a request that never fires:" << request.identifier;
        return;
    }
    appendPending({ { request, *fireDate } });
    arm(now);
}

void DesktopNotificationCenter::add(const QList<NotificationRequest> &requests)
{
    const QDateTime now = Clock::now();
    const Calendar calendar = Calendar::current();
    QList<PendingNotification> added;
    added.reserve(requests.size());
    QSet<QString> replaced;
    replaced.reserve(requests.size());
    QHash<QString, qsizetype> latest; // a later request replaces an earlier one of its identifier
    latest.reserve(requests.size());
    for (const NotificationRequest &request : requests) {
        if (!request.fireDate && !request.repeats) {
            present(request);
            continue;
        }
        // Noted before the fire date is known, so an already pending request is replaced even by
        // one that never fires.
        replaced.insert(request.identifier);
        const auto fireDate = NotificationSchedule::firstFireDate(request, now, calendar);
        if (!fireDate) {
            qCWarning(lcNotifications) << "dropping a request that never fires:" << request.identifier;
            continue;
        }
        // The earlier entry is marked by an empty identifier instead of being removed, because
        // removal would shift the positions kept in latest. For A, B, A the entry at 0 is marked,
        // latest moves A to 2, and B and the second A remain.
        if (const auto earlier = latest.constFind(request.identifier); earlier != latest.cend())
            added[*earlier].request.identifier.clear();
        latest.insert(request.identifier, added.size());
        added.append({ request, *fireDate });
    }
    added.removeIf([](const PendingNotification &p) { return p.request.identifier.isEmpty(); });
    // Everything in the list was shown at once, so neither the pending list nor the timer changes.
    if (replaced.isEmpty())
        return;
    removePending(replaced);
    appendPending(added);
    arm(now);
}

void DesktopNotificationCenter::pendingRequests(PendingCompletion completion)
{
    // The answer comes on a later turn of the event loop and holds the list as it is then. If this
    // object is destroyed first, the completion isn't called.
    QTimer::singleShot(0, this, [this, completion = std::move(completion)] {
        QList<NotificationRequest> requests;
        requests.reserve(m_pending.size());
        for (const PendingNotification &entry : std::as_const(m_pending))
            requests.append(entry.request);
        completion(requests);
    });
}

void DesktopNotificationCenter::removePendingRequests(const QStringList &identifiers)
{
    removePending(QSet<QString>(identifiers.cbegin(), identifiers.cend()));
}

NotificationCenter::AuthorizationStatus DesktopNotificationCenter::authorizationStatus() const
{
    return m_presenter.isAvailable() ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
}

void DesktopNotificationCenter::deliverDue()
{
    const QDateTime now = Clock::now();
    // This must come before the search, which compares the fire times it may correct.
    followClockChange(now);
    QList<PendingNotification> due;
    QSet<QString> gone;
    QHash<QString, QDateTime> rescheduled;
    const Calendar calendar = Calendar::current();
    // Read through const access until something is due: changing the list costs a copy of it
    // while the file's writer still shares it.
    for (qsizetype i = 0; i < m_pending.size();) {
        const PendingNotification &entry = m_pending.at(i);
        if (entry.nextFire > now) {
            ++i;
            continue;
        }
        // The limit is 86400 seconds: a request due at 09:00 yesterday still shows at 08:59 today,
        // but not at 09:00. A repeating request that is too late loses this delivery and keeps its
        // later ones.
        if (entry.nextFire.secsTo(now) < maxLatenessSeconds)
            due.append(entry);
        else
            qCInfo(lcNotifications) << "dropping a notification due over a day ago:" << entry.request.identifier;
        // Counting from now rather than from the missed time means that a repetition missed
        // several times is delivered once.
        const auto next = entry.request.repeats ? NotificationSchedule::nextMatch(*entry.request.repeats, now, calendar)
                                                : std::nullopt;
        // Both branches read what they need from entry before they change the list, since a change
        // can move or free what it refers to.
        if (next) {
            rescheduled.insert(entry.request.identifier, *next);
            m_pending[i++].nextFire = *next;
        } else {
            gone.insert(entry.request.identifier);
            m_identifiers.remove(entry.request.identifier);
            m_pending.removeAt(i);
        }
        scheduleSave();
    }
    m_writer.remove(gone);
    m_writer.reschedule(rescheduled);
    if (!due.isEmpty()) {
        const QList<NotificationRequest> requests = RepeatedReminders::withoutDuplicates(due);
        // Shown once the file no longer holds them: a process killed in between must not deliver
        // them again. A failed write still shows them, as a reminder twice is better than none.
        if (const auto write = save())
            m_awaitingWrite.append({ *write, requests });
        else
            for (const NotificationRequest &request : requests)
                present(request);
    }
    m_lastCheck = now;
    arm(now);
}

std::optional<QDateTime> DesktopNotificationCenter::nextFireDate() const
{
    // The list is in order of addition, not of time, so the whole of it is searched.
    const auto earliest = std::min_element(
        m_pending.cbegin(), m_pending.cend(),
        [](const PendingNotification &a, const PendingNotification &b) { return a.nextFire < b.nextFire; });
    if (earliest == m_pending.cend())
        return std::nullopt;
    return earliest->nextFire;
}

void DesktopNotificationCenter::present(const NotificationRequest &request)
{
    // Without a delegate the notification shows, with the sound the request asks for.
    NotificationPresentation presentation { true, request.playsSound };
    if (NotificationDelegate *receiver = delegate())
        presentation = receiver->willPresent(request, m_isFrontmost && m_isFrontmost());
    if (!presentation.shows)
        return;
    // Stored before the presenter is called, so that an action or a closing reported during the
    // call finds it. The request is kept for onActionInvoked(), which gets just identifiers.
    m_shown.insert(request.identifier, request);
    m_presenter.show(request, actionsOf(request.categoryIdentifier), presentation.playsSound);
}

// Repeating times are local: after a change of time zone, or a clock set back, their next fire
// times are worked out again from the earlier of the last check and now, so a match that the
// change brought into the past is still delivered and none is skipped.
void DesktopNotificationCenter::followClockChange(const QDateTime &now)
{
    const Calendar calendar = Calendar::current();
    const bool zoneChanged = m_timeZone != calendar.timeZone();
    if (!zoneChanged && now >= m_lastCheck)
        return;
    // If the last check was at 10:00 and the clock now says 09:00, matches count from 09:00, so a
    // daily 09:30 reminder moves from tomorrow back to today.
    const QDateTime after = std::min(now, m_lastCheck);
    QHash<QString, QDateTime> rescheduled;
    for (PendingNotification &entry : m_pending) {
        // A request with a fixed date is tied to a moment, which neither change moves.
        if (!entry.request.repeats)
            continue;
        if (const auto next = NotificationSchedule::nextMatch(*entry.request.repeats, after, calendar)) {
            entry.nextFire = *next;
            rescheduled.insert(entry.request.identifier, *next);
        }
    }
    m_timeZone = calendar.timeZone();
    m_writer.reschedule(rescheduled);
    // The zone is saved along with the times, as the next start compares it with the zone it finds
    // then.
    m_writer.setTimeZone(m_timeZone);
    scheduleSave();
}

void DesktopNotificationCenter::arm(const QDateTime &now)
{
    const auto next = nextFireDate();
    if (!next) {
        m_deliveryTimer->stop();
        return;
    }
    // A request due in ten minutes gives a sleep of 60000 ms, after which deliverDue() finds
    // nothing due and arms again; one already past gives 0.
    m_deliveryTimer->start(std::chrono::milliseconds(std::clamp(now.msecsTo(*next), qint64(0), maxSleepMs)));
}

void DesktopNotificationCenter::removePending(const QSet<QString> &identifiers)
{
    // The identifier set answers without a walk over the list, and no write is scheduled when
    // nothing would change.
    if (std::none_of(identifiers.cbegin(), identifiers.cend(),
                     [this](const QString &identifier) { return m_identifiers.contains(identifier); }))
        return;
    m_pending.removeIf(
        [&identifiers](const PendingNotification &p) { return identifiers.contains(p.request.identifier); });
    for (const QString &identifier : identifiers)
        m_identifiers.remove(identifier);
    m_writer.remove(identifiers);
    scheduleSave();
}

void DesktopNotificationCenter::appendPending(const QList<PendingNotification> &entries)
{
    if (entries.isEmpty())
        return;
    m_pending.append(entries);
    for (const PendingNotification &entry : entries)
        m_identifiers.insert(entry.request.identifier);
    m_writer.append(entries);
    scheduleSave();
}

void DesktopNotificationCenter::scheduleSave()
{
    m_saveTimer.start();
}

std::optional<quint64> DesktopNotificationCenter::save()
{
    m_saveTimer.stop();
    // What could not be read stays on disk until a copy of it is kept.
    if (m_needsCopy) {
        if (!PendingNotificationFile::keepCopy(m_filePath)) {
            // The file stays untouched for now; the retry timer calls save() again, which tries
            // the copy first.
            m_retryTimer->start(m_retry.failed());
            return std::nullopt;
        }
        m_needsCopy = false;
    }
    return m_writer.write();
}

void DesktopNotificationCenter::onWritten(quint64 write, bool succeeded)
{
    // A delivered request left in the file would show again at the next start.
    if (succeeded) {
        m_retry.succeeded();
        // While the writer is busy another write is under way, and its result decides whether a
        // retry is needed.
        m_retryTimer->stop();
    } else if (!m_writer.isBusy()) {
        m_retryTimer->start(m_retry.failed());
    }
    // Write numbers rise, and a later write also leaves out what an earlier one did: when 4 is
    // reported, requests waiting for 3 and 4 both show. A failed write releases them too.
    while (!m_awaitingWrite.isEmpty() && m_awaitingWrite.constFirst().write <= write) {
        // Taken off the queue before anything shows, so a nested call can't show them a second
        // time.
        const QList<NotificationRequest> requests = m_awaitingWrite.takeFirst().requests;
        for (const NotificationRequest &request : requests)
            present(request);
    }
}

void DesktopNotificationCenter::flush()
{
    // An active timer means there are changes the writer hasn't been asked to write, or a write to
    // repeat; waiting for the writer alone would miss them.
    if (m_saveTimer.isActive() || m_retryTimer->isActive())
        (void)save();
    m_writer.flush();
}

bool DesktopNotificationCenter::hasUnwrittenChanges() const
{
    return m_saveTimer.isActive() || m_retryTimer->isActive() || m_writer.isBusy();
}

void DesktopNotificationCenter::onActionInvoked(const QString &identifier, const QString &actionIdentifier)
{
    // A notification that has closed, or that this run didn't show, has no stored request, so its
    // action is ignored.
    const auto shown = m_shown.constFind(identifier);
    if (shown == m_shown.cend())
        return;
    const NotificationRequest &request = *shown;
    if (NotificationDelegate *receiver = delegate())
        receiver->didReceive(request, actionIdentifier);
}
