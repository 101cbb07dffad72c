/*
 * Runs focus sessions and breaks through the phases Idle, Running, Paused and Finished. Starting
 * fixes an end instant; each tick measures the clock against it, and when nothing is left the
 * session is completed, the mode advances and the next session may start by itself. Resuming moves
 * the end later by the whole seconds paused. Start, pause and resume also write the session to the
 * settings, so that a restart can take it up again or book it as finished; completing, skipping or
 * resetting removes that copy.
 */
#include "core/services/focus/focusengine.h"

#include "core/models/focussession.h"
#include "core/services/focus/focuscompletionnotice.h"
#include "core/services/focus/inflightsession.h"
#include "core/services/shell/settingsstore.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Whole seconds from one instant to a later one, the fraction dropped.
int wholeSecondsBetween(const QDateTime &from, const QDateTime &to)
{
    return int(from.msecsTo(to) / 1000);
}

// Seconds left until the end, rounded up; 0 when the end has come.
int secondsLeft(const QDateTime &now, const QDateTime &end)
{
    // Rounding up keeps 0 from showing while time is left: 400 ms left gives 1, and an end 400 ms
    // ago gives 0.
    const auto left = qint64(std::ceil(double(now.msecsTo(end)) / 1000.0));
    return left < 1 ? 0 : int(left);
}
} // namespace

FocusEngine::FocusEngine(SettingsStore &settings, TimerSource &timers, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    // Counts the time asleep too, so a running session shows the time left at once on waking.
    , m_timer(timers.createTimer(Qt::PreciseTimer, TimerClock::Elapsed))
{
    m_timer->setInterval(tickInterval);
    // The result of tick is dropped here; startTimer is the caller that needs it.
    connect(m_timer.get(), &Timer::timeout, this, [this] { tick(); });
    resetDuration();
}

FocusEngine::~FocusEngine() = default;

QString FocusEngine::toString(Mode mode)
{
    switch (mode) {
    case Mode::Focus:
        return u"focus"_s;
    case Mode::ShortBreak:
        return u"shortBreak"_s;
    case Mode::LongBreak:
        return u"longBreak"_s;
    }
    return {};
}

std::optional<FocusEngine::Mode> FocusEngine::modeFromString(const QString &text)
{
    // Goes through toString, so the two conversions cannot drift apart. The match is exact, case
    // included.
    for (Mode mode : { Mode::Focus, Mode::ShortBreak, Mode::LongBreak }) {
        if (toString(mode) == text)
            return mode;
    }
    return std::nullopt;
}

double FocusEngine::progress() const
{
    // Keeps a zero total out of the division. With 1500 seconds in all and 375 left the result is
    // 0.75.
    if (m_totalSeconds <= 0)
        return 0.0;
    return 1.0 - double(m_remainingSeconds) / double(m_totalSeconds);
}

QString FocusEngine::remainingLabel() const
{
    // Minutes do not roll over into hours: 3725 seconds reads 62:05.
    return u"%1:%2"_s.arg(m_remainingSeconds / 60).arg(m_remainingSeconds % 60, 2, 10, QLatin1Char('0'));
}

void FocusEngine::setLinkedTask(const std::optional<QUuid> &taskID, const QString &title)
{
    if (m_linkedTaskID == taskID && m_linkedTaskTitle == title)
        return;
    m_linkedTaskID = taskID;
    m_linkedTaskTitle = title;
    Q_EMIT linksChanged();
}

void FocusEngine::setLinkedList(const std::optional<QUuid> &listID, const QString &name)
{
    if (m_linkedListID == listID && m_linkedListName == name)
        return;
    m_linkedListID = listID;
    m_linkedListName = name;
    Q_EMIT linksChanged();
}

void FocusEngine::setSubjectName(const QString &name)
{
    if (m_subjectName == name)
        return;
    m_subjectName = name;
    Q_EMIT linksChanged();
}

void FocusEngine::setPlantID(const QString &plantID)
{
    if (m_plantID == plantID)
        return;
    m_plantID = plantID;
    Q_EMIT linksChanged();
}

FocusSession *FocusEngine::sessionAwaitingAward() const
{
    // Held in a QPointer, so this turns null if the record is deleted in the meantime.
    return m_restoredAwaitingAward;
}

void FocusEngine::setOnSessionComplete(SessionHandler handler)
{
    // The handler has to be in place before the drain, which does nothing without one.
    m_onSessionComplete = std::move(handler);
    drainRestoredAward();
}

void FocusEngine::start()
{
    // Reads the length again first, so a setting changed since the last session counts and the end
    // below is worked out from the fresh total.
    resetDuration();
    const QDateTime now = Clock::now();
    m_sessionStartedAt = now;
    setPausedSeconds(0);
    m_endDate = now.addSecs(m_totalSeconds);
    setPhase(Phase::Running);
    startTimer();
    persistInFlight();
}

void FocusEngine::pause()
{
    if (m_phase != Phase::Running)
        return;
    setPhase(Phase::Paused);
    m_pauseStartedAt = Clock::now();
    stopTimer();
    // The kept copy now carries the start of the pause, which is what brings the session back
    // paused after a restart.
    persistInFlight();
}

void FocusEngine::resume()
{
    if (m_phase != Phase::Paused || !m_pauseStartedAt)
        return;
    // The same whole seconds go to the pause total and to the end, so the two agree: a session due
    // at 10:25:00 and paused for 90.7 seconds is then due at 10:26:30.
    const int paused = wholeSecondsBetween(*m_pauseStartedAt, Clock::now());
    setPausedSeconds(m_pausedSeconds + paused);
    if (m_endDate)
        m_endDate = m_endDate->addSecs(paused);
    m_pauseStartedAt.reset();
    setPhase(Phase::Running);
    startTimer();
    // If the first tick ended the session, advance has cleared its instants and nothing is
    // written, unless the next session has already started by itself; then that one is written.
    persistInFlight();
}

void FocusEngine::toggle()
{
    switch (m_phase) {
    case Phase::Paused:
        resume();
        break;
    case Phase::Running:
        pause();
        break;
    case Phase::Idle:
    case Phase::Finished:
        start();
        break;
    }
}

// Ends the session early. A focus session with at least a minute of work is stored as withered,
// without asking the reward handler; a shorter one, or a break, leaves no record.
void FocusEngine::giveUp()
{
    if (m_mode == Mode::Focus && m_sessionStartedAt) {
        const QDateTime now = Clock::now();
        // A pause still open is not yet in m_pausedSeconds, so it is taken off separately: started
        // 600 seconds ago, paused for 60 earlier and for 120 now, gives 420 worked.
        const int currentPause =
            m_pauseStartedAt && m_phase == Phase::Paused ? wholeSecondsBetween(*m_pauseStartedAt, now) : 0;
        const int worked = wholeSecondsBetween(*m_sessionStartedAt, now) - m_pausedSeconds - currentPause;
        if (worked >= 60 && m_container) {
            FocusSession *session = makeSession(*m_sessionStartedAt);
            session->setEndedAt(now);
            session->setDurationSeconds(worked);
            session->setWithered(true);
            store(session);
        }
    }
    // Comes last, because it clears the start instant used above.
    reset();
}

// Drops the session under way but keeps the mode, the links and the cycle count.
void FocusEngine::reset()
{
    stopTimer();
    setPhase(Phase::Idle);
    m_pauseStartedAt.reset();
    m_sessionStartedAt.reset();
    resetDuration();
    removeInFlight();
}

// Moves on to the next mode without completing this one: no record, no sound, no notice, and the
// cycle count does not rise.
void FocusEngine::skip()
{
    stopTimer();
    removeInFlight();
    advance();
}

void FocusEngine::selectMode(Mode mode)
{
    // A session under way keeps its mode; the call then does nothing.
    if (m_phase == Phase::Running || m_phase == Phase::Paused)
        return;
    setMode(mode);
    resetDuration();
    setPhase(Phase::Idle);
}

void FocusEngine::resetDuration()
{
    qint64 minutes = 0;
    switch (m_mode) {
    case Mode::Focus:
        minutes = m_settings.focusMinutes();
        break;
    case Mode::ShortBreak:
        minutes = m_settings.shortBreakMinutes();
        break;
    case Mode::LongBreak:
        minutes = m_settings.longBreakMinutes();
        break;
    }
    // Far beyond any real session, but keeps the seconds within an int.
    const int seconds = int(std::clamp<qint64>(minutes, 1, 24 * 60 * 365) * 60);
    // A setting of 0 or less has become 60 seconds by now, and the largest possible total is
    // 31,536,000.
    setTimes(seconds, seconds);
}

bool FocusEngine::tick()
{
    // A reset leaves m_endDate set, so the phase has to be checked as well.
    if (!m_endDate || m_phase != Phase::Running)
        return false;
    const int left = secondsLeft(Clock::now(), *m_endDate);
    setRemainingSeconds(left);
    if (left > 0)
        return false;
    // Has to come before complete, which may start the next session; stopping afterwards would
    // silence that one's ticks.
    stopTimer();
    complete();
    return true;
}

void FocusEngine::startTimer()
{
    stopTimer();
    // The first tick makes the remaining time right at once; it may also end the session (and
    // start the next one, with a timer of its own).
    if (tick())
        return;
    m_timer->start();
}

void FocusEngine::stopTimer()
{
    m_timer->stop();
}

// The cycle is counted before advance, which chooses the break by it, and the kept copy is removed
// before start may write one for the next session.
void FocusEngine::complete()
{
    setPhase(Phase::Finished);
    const Mode ended = m_mode;
    if (ended == Mode::Focus) {
        setCycleCount(m_cycleCount + 1);
        if (m_container && m_sessionStartedAt) {
            FocusSession *session = makeSession(*m_sessionStartedAt);
            session->setEndedAt(Clock::now());
            // The planned length is the time worked, since pauses have pushed the end back by
            // their own length.
            session->setDurationSeconds(m_totalSeconds);
            session->setCompleted(true);
            const int minutes = m_totalSeconds / 60;
            // Without a handler each whole minute earns one point, so 1500 seconds give 25. The
            // points are set before the insert, so one save covers both.
            session->setPointsEarned(m_onSessionComplete ? m_onSessionComplete(*session, minutes) : minutes);
            store(session);
        }
    }
    if (m_settings.completionSound() && m_playSound)
        m_playSound(ended);
    if (m_settings.notificationsEnabled())
        NotificationService::postFocusCompletion(ended, m_settings.notificationSound());
    removeInFlight();
    advance();
    if (m_settings.autoStartNext())
        start();
}

void FocusEngine::advance()
{
    if (m_mode == Mode::Focus) {
        const qint64 every = m_settings.longBreakEvery();
        // Testing for 1 or less first keeps a zero out of the modulo. With a setting of 4, counts
        // 1 to 3 lead to a short break and 4 to a long one; a count of 0, after skipping the very
        // first focus session, gives a short one.
        const bool longBreakDue = m_cycleCount >= 1 && (every <= 1 || m_cycleCount % every == 0);
        setMode(longBreakDue ? Mode::LongBreak : Mode::ShortBreak);
    } else {
        // Leaving a long break, skipped or run to its end, starts the count over.
        if (m_mode == Mode::LongBreak)
            setCycleCount(0);
        setMode(Mode::Focus);
    }
    setPhase(Phase::Idle);
    m_sessionStartedAt.reset();
    m_pauseStartedAt.reset();
    m_endDate.reset();
    // Runs after setMode, because it picks the length by the new mode.
    resetDuration();
}

void FocusEngine::persistInFlight() const
{
    if (!m_sessionStartedAt || !m_endDate)
        return;
    const InFlightSession record { *m_sessionStartedAt, *m_endDate,       toString(m_mode), m_totalSeconds,
                                   m_pausedSeconds,     m_pauseStartedAt, m_linkedTaskID,   m_linkedTaskTitle,
                                   m_subjectName,       m_linkedListID,   m_linkedListName, m_plantID };
    m_settings.setInFlightFocusSession(record.toJson());
}

void FocusEngine::removeInFlight()
{
    m_settings.removeInFlightFocusSession();
}

// A kept break is dropped. A focus session that is paused or not yet due goes on, and one that
// fell due while the application was closed is stored as completed.
void FocusEngine::restoreInFlightSession()
{
    const std::optional<QByteArray> stored = m_settings.inFlightFocusSession();
    if (!stored)
        return;
    const std::optional<InFlightSession> record = InFlightSession::fromJson(*stored);
    if (!record) {
        // Left in place: the next session replaces it.
        qCWarning(lcFocus, "the kept focus session could not be read; it is left as it is");
        return;
    }
    if (record->modeRaw != toString(Mode::Focus)) {
        removeInFlight();
        return;
    }
    setMode(Mode::Focus);
    // Needed before makeSession below, which copies the links from the engine and not from the
    // kept record.
    applyLinks(*record);

    const QDateTime now = Clock::now();
    // A pause has no time limit, so a paused session comes back paused whenever the application
    // returns, with the focus time done before the pause intact.
    if (record->pauseStartedAt || record->endDate > now) {
        m_sessionStartedAt = record->startedAt;
        m_endDate = record->endDate;
        m_pauseStartedAt = record->pauseStartedAt;
        setPausedSeconds(int(record->pausedSeconds));
        const int total = int(record->totalSeconds);
        if (m_pauseStartedAt) {
            // Measured from the start of the pause, not from now: due at 10:25 and paused at
            // 10:10, it still has 15 minutes left a day later.
            setTimes(total, secondsLeft(*m_pauseStartedAt, *m_endDate));
            setPhase(Phase::Paused);
        } else {
            setTimes(total, secondsLeft(now, *m_endDate));
            setPhase(Phase::Running);
            startTimer();
        }
        return;
    }
    if (!m_container) {
        removeInFlight();
        return;
    }
    FocusSession *session = makeSession(record->startedAt);
    // Ended when it was due, not at this launch. The cycle count is not raised for it.
    session->setEndedAt(record->endDate);
    session->setDurationSeconds(int(record->totalSeconds));
    session->setCompleted(true);
    const int minutes = int(record->totalSeconds / 60);
    if (m_onSessionComplete) {
        session->setPointsEarned(m_onSessionComplete(*session, minutes));
    } else {
        // The minutes serve as points for now; drainRestoredAward overwrites them once a handler
        // is installed.
        session->setPointsEarned(minutes);
        m_restoredAwaitingAward = session;
    }
    store(session);
    removeInFlight();
}

void FocusEngine::drainRestoredAward()
{
    if (!m_restoredAwaitingAward || !m_onSessionComplete)
        return;
    // Taken out before the handler runs, so the award is given once even if the handler leads back
    // here.
    FocusSession *session = std::exchange(m_restoredAwaitingAward, nullptr);
    session->setPointsEarned(m_onSessionComplete(*session, session->durationSeconds() / 60));
    if (m_container) {
        if (const StoreStatus saved = m_container->mainContext().save(); !saved.isOk())
            qCWarning(lcFocus, "saving a restored session's reward failed: %s", qUtf8Printable(saved.error()));
    }
}

void FocusEngine::applyLinks(const InFlightSession &record)
{
    setLinkedTask(record.linkedTaskID, record.linkedTaskTitle);
    setLinkedList(record.linkedListID, record.linkedListName);
    setSubjectName(record.subjectName);
    setPlantID(record.plantID);
}

FocusSession *FocusEngine::makeSession(const QDateTime &startedAt) const
{
    // Breaks are not recorded, so the mode text is fixed. The caller fills in the end, the length
    // and the outcome.
    auto *session = new FocusSession(startedAt, toString(Mode::Focus));
    session->setTaskID(m_linkedTaskID);
    session->setTaskTitle(m_linkedTaskTitle);
    session->setSubjectName(m_subjectName);
    session->setListID(m_linkedListID);
    session->setListName(m_linkedListName);
    session->setPlantID(m_plantID);
    return session;
}

// Callers check m_container first, as it is dereferenced here untested. A failed save is logged
// and the timer carries on.
void FocusEngine::store(FocusSession *session) const
{
    ModelContext &context = m_container->mainContext();
    context.insert(session);
    if (const StoreStatus saved = context.save(); !saved.isOk())
        qCWarning(lcFocus, "saving a focus session failed: %s", qUtf8Printable(saved.error()));
}

void FocusEngine::setMode(Mode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged();
}

void FocusEngine::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    Q_EMIT phaseChanged();
}

// Both values are set before the one signal, so no listener works out progress from a new total
// and an old remainder.
void FocusEngine::setTimes(int totalSeconds, int remainingSeconds)
{
    if (m_totalSeconds == totalSeconds && m_remainingSeconds == remainingSeconds)
        return;
    m_totalSeconds = totalSeconds;
    m_remainingSeconds = remainingSeconds;
    Q_EMIT timeChanged();
}

void FocusEngine::setRemainingSeconds(int seconds)
{
    setTimes(m_totalSeconds, seconds);
}

void FocusEngine::setCycleCount(int count)
{
    if (m_cycleCount == count)
        return;
    m_cycleCount = count;
    Q_EMIT cycleCountChanged();
}

void FocusEngine::setPausedSeconds(int seconds)
{
    if (m_pausedSeconds == seconds)
        return;
    m_pausedSeconds = seconds;
    Q_EMIT pausedSecondsChanged();
}
