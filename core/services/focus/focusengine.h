#pragma once

#include "platform/timer.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class FocusSession;
class ModelContainer;
class SettingsStore;
struct InFlightSession;

// The one focus timer of the application: focus sessions and the short and long breaks between
// them, pauses kept out of the focused time, and every completed focus session stored as a
// record whose points come from the reward handler. The remaining time is always worked out from
// the session's wall-clock end, so late or missed ticks never move that end.
class FocusEngine : public QObject {
    Q_OBJECT
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(int totalSeconds READ totalSeconds NOTIFY timeChanged)
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY timeChanged)
    /// The fraction of the session done, 0 to 1.
    Q_PROPERTY(double progress READ progress NOTIFY timeChanged)
    /// The remaining time as minutes and two-digit seconds.
    Q_PROPERTY(QString remainingLabel READ remainingLabel NOTIFY timeChanged)
    Q_PROPERTY(int cycleCount READ cycleCount NOTIFY cycleCountChanged)
    Q_PROPERTY(int pausedSeconds READ pausedSeconds NOTIFY pausedSecondsChanged)
    Q_PROPERTY(bool hasLinkedTask READ hasLinkedTask NOTIFY linksChanged)
    Q_PROPERTY(QString linkedTaskTitle READ linkedTaskTitle NOTIFY linksChanged)
    Q_PROPERTY(QString linkedListName READ linkedListName NOTIFY linksChanged)
    Q_PROPERTY(QString subjectName READ subjectName WRITE setSubjectName NOTIFY linksChanged)
    Q_PROPERTY(QString plantID READ plantID WRITE setPlantID NOTIFY linksChanged)

public:
    enum class Mode { Focus, ShortBreak, LongBreak };
    Q_ENUM(Mode)
    enum class Phase { Idle, Running, Paused, Finished };
    Q_ENUM(Phase)

    // Turns a completed focus session (not yet stored) and its whole minutes into points.
    using SessionHandler = std::function<int(FocusSession &session, int minutes)>;
    // Gives the end-of-session sound for the mode that just ended.
    using SoundPlayer = std::function<void(Mode endedMode)>;

    static constexpr std::chrono::milliseconds tickInterval { 500 };

    // Reads its durations and what ends a session from the settings, and keeps the session
    // under way there; shows the saved length of a focus session from the start. Ticks on the
    // given timers.
    explicit FocusEngine(SettingsStore &settings, TimerSource &timers, QObject *parent = nullptr);
    ~FocusEngine() override;

    // "focus", "shortBreak", "longBreak"; fromString gives none for anything else.
    [[nodiscard]] static QString toString(Mode mode);
    [[nodiscard]] static std::optional<Mode> modeFromString(const QString &text);

    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] int totalSeconds() const { return m_totalSeconds; }
    [[nodiscard]] int remainingSeconds() const { return m_remainingSeconds; }
    [[nodiscard]] double progress() const;
    [[nodiscard]] QString remainingLabel() const;
    [[nodiscard]] int cycleCount() const { return m_cycleCount; }
    [[nodiscard]] int pausedSeconds() const { return m_pausedSeconds; }
    // Whether the 0.5 s tick is scheduled; it is only while a session runs.
    [[nodiscard]] bool isTicking() const { return m_timer->isActive(); }

    [[nodiscard]] std::optional<QUuid> linkedTaskID() const { return m_linkedTaskID; }
    [[nodiscard]] bool hasLinkedTask() const { return m_linkedTaskID.has_value(); }
    [[nodiscard]] QString linkedTaskTitle() const { return m_linkedTaskTitle; }
    [[nodiscard]] QString subjectName() const { return m_subjectName; }
    [[nodiscard]] std::optional<QUuid> linkedListID() const { return m_linkedListID; }
    [[nodiscard]] QString linkedListName() const { return m_linkedListName; }
    [[nodiscard]] QString plantID() const { return m_plantID; }
    // The session's links, copied into every record; the engine itself never clears them.
    void setLinkedTask(const std::optional<QUuid> &taskID, const QString &title);
    void setLinkedList(const std::optional<QUuid> &listID, const QString &name);
    void setSubjectName(const QString &name);
    void setPlantID(const QString &plantID);

    // The store that completed and withered sessions go into; set once at launch.
    void setContainer(ModelContainer *container) { m_container = container; }
    // Installing a handler hands it at once any award still owed to a session restored at launch.
    void setOnSessionComplete(SessionHandler handler);
    [[nodiscard]] bool hasSessionHandler() const { return bool(m_onSessionComplete); }
    void setSoundPlayer(SoundPlayer player) { m_playSound = std::move(player); }
    // The stored session restored at launch whose reward is still owed, if any.
    [[nodiscard]] FocusSession *sessionAwaitingAward() const;

    Q_INVOKABLE void start();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void giveUp();
    Q_INVOKABLE void reset();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void selectMode(FocusEngine::Mode mode);
    // The timer controls' one button: resume when paused, pause when running, start otherwise.
    Q_INVOKABLE void toggle();
    // Re-reads the current mode's length from the settings, at least one minute.
    Q_INVOKABLE void resetDuration();
    // Takes up the session kept in the user defaults by the last run; called once at launch,
    // after the container is set and before the reward handler is installed.
    void restoreInFlightSession();
    // The timer's step while a session runs: recomputes the remaining time from the clock and
    // completes the session when its end has come. Returns whether it completed the session.
    bool tick();

Q_SIGNALS:
    void modeChanged();
    void phaseChanged();
    void timeChanged();
    void cycleCountChanged();
    void pausedSecondsChanged();
    void linksChanged();

private:
    void setMode(Mode mode);
    void setPhase(Phase phase);
    void setTimes(int totalSeconds, int remainingSeconds);
    void setRemainingSeconds(int seconds);
    void setCycleCount(int count);
    void setPausedSeconds(int seconds);

    void startTimer();
    void stopTimer();
    void complete();
    void advance();
    void persistInFlight() const;
    void removeInFlight();
    void applyLinks(const InFlightSession &record);
    // A record of the current links, not yet inserted.
    [[nodiscard]] FocusSession *makeSession(const QDateTime &startedAt) const;
    void store(FocusSession *session) const;
    void drainRestoredAward();

    Mode m_mode = Mode::Focus;
    Phase m_phase = Phase::Idle;
    int m_totalSeconds = 1500;
    int m_remainingSeconds = 1500;
    int m_cycleCount = 0;
    int m_pausedSeconds = 0;
    std::optional<QUuid> m_linkedTaskID;
    QString m_linkedTaskTitle;
    QString m_subjectName;
    std::optional<QUuid> m_linkedListID;
    QString m_linkedListName;
    QString m_plantID = QStringLiteral("sprout");
    std::optional<QDateTime> m_endDate;
    std::optional<QDateTime> m_pauseStartedAt;
    std::optional<QDateTime> m_sessionStartedAt;
    SettingsStore &m_settings;
    std::unique_ptr<Timer> m_timer;
    ModelContainer *m_container = nullptr;
    SessionHandler m_onSessionComplete;
    SoundPlayer m_playSound;
    QPointer<FocusSession> m_restoredAwaitingAward;
};
