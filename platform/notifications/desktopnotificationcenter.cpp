#include "platform/notifications/desktopnotificationcenter.h"

#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/notifications/notificationdelegate.h"
#include "platform/notifications/notificationpresenter.h"
#include "platform/notifications/notificationschedule.h"
#include "platform/notifications/repeatedreminders.h"

#include <algorithm>

namespace {
// The longest the timer sleeps, so a clock change, a new time zone or a wake-up is noticed soon.
constexpr qint64 maxSleepMs = 60 * 1000;
} // namespace

DesktopNotificationCenter::DesktopNotificationCenter(NotificationPresenter &presenter, const QString &filePath,
                                                     QObject *parent)
    : NotificationCenter(parent)
    , m_presenter(presenter)
    , m_filePath(filePath)
{
    PendingNotificationFile::Contents contents = PendingNotificationFile::read(filePath);
    if (!contents.error.isEmpty())
        qCWarning(lcNotifications).noquote() << contents.error;
    m_pending = std::move(contents.pending);
    m_needsCopy = contents.needsCopy;
    m_timeZone = contents.timeZone.isValid() ? contents.timeZone : Calendar::current().timeZone();
    m_lastCheck = Clock::now();

    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DesktopNotificationCenter::deliverDue);
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(0);
    connect(&m_saveTimer, &QTimer::timeout, this, &DesktopNotificationCenter::save);
    connect(&presenter, &NotificationPresenter::actionInvoked, this, &DesktopNotificationCenter::onActionInvoked);
    connect(&presenter, &NotificationPresenter::closed, this,
            [this](const QString &identifier) { m_shown.remove(identifier); });
    // What fell due while the application was not running goes out on the first turn of the loop.
    m_timer.start(0);
}

DesktopNotificationCenter::~DesktopNotificationCenter()
{
    if (m_saveTimer.isActive())
        save();
}

void DesktopNotificationCenter::add(const NotificationRequest &request)
{
    const QDateTime now = Clock::now();
    if (!request.fireDate && !request.repeats) {
        present(request);
        return;
    }
    m_pending.removeIf([&request](const PendingNotification &p) { return p.request.identifier == request.identifier; });
    const auto fireDate = NotificationSchedule::firstFireDate(request, now, Calendar::current());
    if (!fireDate) {
        qCWarning(lcNotifications) << "dropping a request that never fires:" << request.identifier;
        return;
    }
    m_pending.append({ request, *fireDate });
    scheduleSave();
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
        replaced.insert(request.identifier);
        const auto fireDate = NotificationSchedule::firstFireDate(request, now, calendar);
        if (!fireDate) {
            qCWarning(lcNotifications) << "dropping a request that never fires:" << request.identifier;
            continue;
        }
        if (const auto earlier = latest.constFind(request.identifier); earlier != latest.cend())
            added[*earlier].request.identifier.clear();
        latest.insert(request.identifier, added.size());
        added.append({ request, *fireDate });
    }
    added.removeIf([](const PendingNotification &p) { return p.request.identifier.isEmpty(); });
    if (replaced.isEmpty())
        return;
    m_pending.removeIf([&replaced](const PendingNotification &p) { return replaced.contains(p.request.identifier); });
    m_pending.append(added);
    scheduleSave();
    arm(now);
}

void DesktopNotificationCenter::pendingRequests(PendingCompletion completion)
{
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
    const QSet<QString> gone(identifiers.cbegin(), identifiers.cend());
    if (m_pending.removeIf([&gone](const PendingNotification &p) { return gone.contains(p.request.identifier); }) > 0)
        scheduleSave();
}

NotificationCenter::AuthorizationStatus DesktopNotificationCenter::authorizationStatus() const
{
    return m_presenter.isAvailable() ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
}

void DesktopNotificationCenter::deliverDue()
{
    const QDateTime now = Clock::now();
    followClockChange(now);
    QList<PendingNotification> due;
    const Calendar calendar = Calendar::current();
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->nextFire > now) {
            ++it;
            continue;
        }
        if (it->nextFire.secsTo(now) < maxLatenessSeconds)
            due.append(*it);
        else
            qCInfo(lcNotifications) << "dropping a notification due over a day ago:" << it->request.identifier;
        const auto next =
            it->request.repeats ? NotificationSchedule::nextMatch(*it->request.repeats, now, calendar) : std::nullopt;
        if (next) {
            it->nextFire = *next;
            ++it;
        } else {
            it = m_pending.erase(it);
        }
        scheduleSave();
    }
    // Recorded before anything shows: a process killed in between must not deliver it again.
    // A failed save still shows them, as a reminder twice is better than none.
    if (!due.isEmpty())
        save();
    for (const NotificationRequest &request : RepeatedReminders::withoutDuplicates(due))
        present(request);
    m_lastCheck = now;
    arm(now);
}

std::optional<QDateTime> DesktopNotificationCenter::nextFireDate() const
{
    const auto earliest = std::min_element(
        m_pending.cbegin(), m_pending.cend(),
        [](const PendingNotification &a, const PendingNotification &b) { return a.nextFire < b.nextFire; });
    if (earliest == m_pending.cend())
        return std::nullopt;
    return earliest->nextFire;
}

void DesktopNotificationCenter::present(const NotificationRequest &request)
{
    NotificationPresentation presentation { true, request.playsSound };
    if (NotificationDelegate *receiver = delegate())
        presentation = receiver->willPresent(request, m_isFrontmost && m_isFrontmost());
    if (!presentation.shows)
        return;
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
    const QDateTime after = std::min(now, m_lastCheck);
    for (PendingNotification &entry : m_pending) {
        if (!entry.request.repeats)
            continue;
        if (const auto next = NotificationSchedule::nextMatch(*entry.request.repeats, after, calendar))
            entry.nextFire = *next;
    }
    m_timeZone = calendar.timeZone();
    scheduleSave();
}

void DesktopNotificationCenter::arm(const QDateTime &now)
{
    const auto next = nextFireDate();
    if (!next) {
        m_timer.stop();
        return;
    }
    m_timer.start(int(std::clamp(now.msecsTo(*next), qint64(0), maxSleepMs)));
}

void DesktopNotificationCenter::scheduleSave()
{
    m_saveTimer.start();
}

void DesktopNotificationCenter::save()
{
    m_saveTimer.stop();
    // What could not be read stays on disk until a copy of it is kept.
    if (m_needsCopy) {
        if (!PendingNotificationFile::keepCopy(m_filePath))
            return;
        m_needsCopy = false;
    }
    (void)PendingNotificationFile::write(m_filePath, m_pending, m_timeZone);
}

void DesktopNotificationCenter::onActionInvoked(const QString &identifier, const QString &actionIdentifier)
{
    const auto shown = m_shown.constFind(identifier);
    if (shown == m_shown.cend())
        return;
    const NotificationRequest request = *shown;
    if (NotificationDelegate *receiver = delegate())
        receiver->didReceive(request, actionIdentifier);
}
