/*
 * Credits finished focus sessions to the stored grove profile and drives the reward toast and the
 * pending-task card. install() supplies the container, brings the profile up to date and then
 * registers handleCompletion with the engine, so each completion runs from pricing through the
 * profile and a save to the toast. The private helpers storedSessions and saveQuietly dereference
 * the container unchecked; the methods that use them go through ensureProfile first and stop on
 * its null result. Failed reads and saves are at most logged, not passed on to callers.
 */
#include "core/services/focus/groverewarder.h"

#include "core/models/focussession.h"
#include "core/models/forestprofile.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/focus/focusengine.h"
#include "core/services/focus/forestcatalog.h"
#include "core/services/shell/settingsstore.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

using namespace Qt::StringLiterals;

GroveRewarder::GroveRewarder(FocusEngine &engine, const SettingsStore &settings, TimerSource &timers,
                             std::chrono::milliseconds toastDuration, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_settings(settings)
    , m_toastTimer(timers.createTimer(Qt::PreciseTimer))
{
    m_toastTimer->setSingleShot(true);
    m_toastTimer->setInterval(toastDuration);
    connect(m_toastTimer.get(), &Timer::timeout, this, &GroveRewarder::clearToast);
}

int GroveRewarder::toastStage(int durationSeconds)
{
    // Each limit belongs to the longer stage: 1500 seconds is past 900 but under 1800 and gives 4,
    // while exactly 1800 gives 5 and exactly 3000 gives 6.
    if (durationSeconds < 900)
        return 3;
    if (durationSeconds < 1800)
        return 4;
    return durationSeconds < 3000 ? 5 : 6;
}

void GroveRewarder::install(ModelContainer &container)
{
    // The exchange stores the new container and yields the old one, so the signal is skipped when
    // the same store is installed again, and its listeners already reach the new store through
    // profile().
    if (std::exchange(m_container, &container) != &container)
        Q_EMIT containerChanged();
    // This comes before the handler is registered, while a restored session can still be awaiting
    // its award and reconcilePoints can leave it out.
    refresh();
    if (m_installed)
        return;
    // Set before registering because the handler may run during that very call. The handler reads
    // m_container when it runs, so a later install() with another store needs no second
    // registration.
    m_installed = true;
    // Installing the handler awards at once a session the engine restored at launch.
    m_engine.setOnSessionComplete(
        [this](FocusSession &session, int minutes) { return handleCompletion(session, minutes); });
}

void GroveRewarder::refresh()
{
    (void)ensureProfile();
    reconcilePoints();
    refreshDailyState();
}

ForestProfile *GroveRewarder::ensureProfile()
{
    if (!m_container)
        return nullptr;
    ModelContext &context = m_container->mainContext();
    const StoreResult<QList<ForestProfile *>> profiles = context.fetch<ForestProfile>();
    if (!profiles.isOk()) {
        qCWarning(lcFocus, "the grove profile could not be read: %s", qUtf8Printable(profiles.error()));
        return nullptr;
    }
    if (!profiles.value().isEmpty())
        return profiles.value().constFirst();
    auto *profile = context.insert(new ForestProfile);
    saveQuietly();
    return profile;
}

ForestProfile *GroveRewarder::profile() const
{
    if (!m_container)
        return nullptr;
    // A failed read becomes an empty list and so a null profile, without the warning ensureProfile
    // logs.
    const QList<ForestProfile *> profiles = m_container->mainContext().fetch<ForestProfile>().valueOr({});
    return profiles.isEmpty() ? nullptr : profiles.constFirst();
}

void GroveRewarder::reconcilePoints()
{
    ForestProfile *profile = ensureProfile();
    if (!profile)
        return;
    // A session restored at launch holds its minutes only until its award, which credits it in
    // full; counting those minutes here as well would credit it twice.
    const FocusSession *awaiting = m_engine.sessionAwaitingAward();
    qint64 earned = 0;
    for (const FocusSession *session : storedSessions()) {
        if (session != awaiting && session->kind() == u"focus"_s && session->completed())
            earned += session->pointsEarned();
    }
    // The comparison uses the lifetime total because purchases lower only the balance. With 40
    // points left, 200 earned in total and sessions worth 230, 30 are missing: the balance becomes
    // 70 and the total 230. A total already at or above the sum is left alone, so nothing is ever
    // taken away here.
    if (profile->totalPointsEarned() >= earned)
        return;
    const int missing = int(earned - profile->totalPointsEarned());
    profile->setPoints(profile->points() + missing);
    profile->setTotalPointsEarned(profile->totalPointsEarned() + missing);
    saveQuietly();
}

void GroveRewarder::refreshDailyState()
{
    ForestProfile *profile = ensureProfile();
    if (!profile)
        return;
    const QList<FocusSession *> sessions = storedSessions();
    const QDateTime now = Clock::now();
    const Calendar calendar = Calendar::current();
    // Both results are stored before they are combined, so a spent shield cannot short-circuit the
    // achievement check.
    const bool shieldSpent = ForestCatalog::autoProtectStreak(*profile, sessions, now, calendar);
    const bool unlocked = !ForestCatalog::evaluateAchievements(*profile, sessions, false, now, calendar).isEmpty();
    if (shieldSpent || unlocked)
        saveQuietly();
}

int GroveRewarder::handleCompletion(FocusSession &session, int minutes)
{
    ForestProfile *profile = ensureProfile();
    // Without a profile the plain minutes stand in for the priced points, and nothing is credited,
    // recorded as activity or shown.
    if (!profile)
        return minutes;
    ModelContext &context = m_container->mainContext();
    const QList<FocusSession *> stored = storedSessions();
    // One instant and one calendar serve both the shield and the achievements, so the two cannot
    // disagree about the day around midnight.
    const QDateTime now = Clock::now();
    const Calendar calendar = Calendar::current();

    const int total = ForestCatalog::pointsAwarded(session, minutes, stored, calendar).total();
    // Balance and lifetime total rise by the same amount; reconcilePoints would add the points
    // again if the total lagged behind.
    profile->setPoints(profile->points() + total);
    profile->setTotalPointsEarned(profile->totalPointsEarned() + total);
    (void)ForestCatalog::autoProtectStreak(*profile, stored, now, calendar);
    // A session restored at launch is stored already; it must count once.
    QList<FocusSession *> withSession = stored;
    if (!withSession.contains(&session))
        withSession.append(&session);
    (void)ForestCatalog::evaluateAchievements(*profile, withSession, false, now, calendar);

    const QString title = !session.taskTitle().isEmpty() ? session.taskTitle()
        : !session.subjectName().isEmpty()               ? session.subjectName()
                                                         : u"Focus session"_s;
    ActivityLogger::log(u"focus"_s, session.id(), title, ActivityLogger::Action::completed,
                        u"%1 min focus"_s.arg(minutes), m_settings.shareFocusStats(), context);
    saveQuietly();

    // All three values are set before the single signal they share, so a listener never sees a mix
    // of two rewards.
    m_lastPoints = total;
    m_lastSpeciesID = session.plantID();
    m_lastStage = toastStage(session.durationSeconds());
    Q_EMIT toastChanged();
    // A session without a task leaves an earlier pending task on offer.
    if (session.taskID())
        setPendingTask(session.taskID(), session.taskTitle());
    m_toastTimer->start();
    return total;
}

void GroveRewarder::markLinkedTaskCompleted()
{
    // Passing true here, and false in the other evaluations, reports that the linked task was
    // completed. The card is cleared afterwards even when there is no profile.
    if (ForestProfile *profile = ensureProfile()) {
        if (!ForestCatalog::evaluateAchievements(*profile, storedSessions(), true, Clock::now(), Calendar::current())
                 .isEmpty())
            saveQuietly();
    }
    setPendingTask(std::nullopt, QString());
}

void GroveRewarder::dismissPendingTask()
{
    setPendingTask(std::nullopt, QString());
}

void GroveRewarder::clearToast()
{
    if (!m_lastPoints && !m_lastSpeciesID && !m_lastStage)
        return;
    m_lastPoints.reset();
    m_lastSpeciesID.reset();
    m_lastStage.reset();
    Q_EMIT toastChanged();
}

void GroveRewarder::setPendingTask(const std::optional<QUuid> &taskID, const QString &title)
{
    // Title and id both count, so a new title for the same task still notifies.
    if (m_pendingTaskID == taskID && m_pendingTaskTitle == title)
        return;
    m_pendingTaskID = taskID;
    m_pendingTaskTitle = title;
    Q_EMIT pendingTaskChanged();
}

void GroveRewarder::saveQuietly() const
{
    if (const StoreStatus saved = m_container->mainContext().save(); !saved.isOk())
        qCWarning(lcFocus, "saving the grove failed: %s", qUtf8Printable(saved.error()));
}

QList<FocusSession *> GroveRewarder::storedSessions() const
{
    // A failed read looks like having no sessions; reconcilePoints then sums to zero and adds
    // nothing.
    return m_container->mainContext().fetch<FocusSession>().valueOr({});
}

QVariant GroveRewarder::lastPointsForQml() const
{
    // An invalid QVariant reaches QML as undefined, which keeps a reward of zero points distinct
    // from no reward.
    return m_lastPoints ? QVariant(*m_lastPoints) : QVariant();
}
