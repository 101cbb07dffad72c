#pragma once

#include "platform/timer.h"

#include <QObject>
#include <QUuid>
#include <QVariant>
#include <chrono>
#include <memory>
#include <optional>

class FocusEngine;
class FocusSession;
class ForestProfile;
class ModelContainer;
class SettingsStore;

// Turns every completed focus session into grove points, a streak-shield check, newly earned
// achievements, an activity entry and sync changes, and offers the session's linked task for
// completion. The points toast it sets clears itself a while after the latest reward.
class GroveRewarder : public QObject {
    Q_OBJECT
    /// The points of the latest reward while its toast is shown; undefined otherwise.
    Q_PROPERTY(QVariant lastPoints READ lastPointsForQml NOTIFY toastChanged)
    Q_PROPERTY(QString lastSpeciesID READ lastSpeciesIDForQml NOTIFY toastChanged)
    Q_PROPERTY(int lastStage READ lastStageForQml NOTIFY toastChanged)
    Q_PROPERTY(bool hasPendingTask READ hasPendingTask NOTIFY pendingTaskChanged)
    Q_PROPERTY(QString pendingTaskTitle READ pendingTaskTitle NOTIFY pendingTaskChanged)

public:
    static constexpr std::chrono::milliseconds defaultToastDuration { 6000 };

    // Rewards the engine's sessions; the settings say whether a reward's activity is shared. The
    // toast clears on the given timers.
    GroveRewarder(FocusEngine &engine, const SettingsStore &settings, TimerSource &timers,
                  std::chrono::milliseconds toastDuration = defaultToastDuration, QObject *parent = nullptr);

    // Takes the store, refreshes (below), and the first time installs the engine's reward handler.
    void install(ModelContainer &container);
    // Makes sure the profile exists, brings its points up to the stored sessions and refreshes
    // the daily state; does nothing before install().
    void refresh();
    // The grove profile: the first stored, made when the store has none. None without a store or
    // when the store cannot be read, so a read failure never makes a second profile.
    ForestProfile *ensureProfile();
    // The first stored profile without making one; none without a store.
    [[nodiscard]] ForestProfile *profile() const;
    // Spends a due streak shield and unlocks what the stored data already earns.
    void refreshDailyState();
    // The timer page completed the pending task itself.
    Q_INVOKABLE void markLinkedTaskCompleted();
    // The complete-task card was dismissed without completing.
    Q_INVOKABLE void dismissPendingTask();
    // The reward handler: prices the completed session, credits the profile and records the rest.
    int handleCompletion(FocusSession &session, int minutes);

    [[nodiscard]] std::optional<int> lastPoints() const { return m_lastPoints; }
    [[nodiscard]] std::optional<QString> lastSpeciesID() const { return m_lastSpeciesID; }
    [[nodiscard]] std::optional<int> lastStage() const { return m_lastStage; }
    [[nodiscard]] std::optional<QUuid> pendingTaskID() const { return m_pendingTaskID; }
    [[nodiscard]] bool hasPendingTask() const { return m_pendingTaskID.has_value(); }
    [[nodiscard]] QString pendingTaskTitle() const { return m_pendingTaskTitle; }

    // The stage shown with the toast, from the session's length: 3 to 6.
    [[nodiscard]] static int toastStage(int durationSeconds);

Q_SIGNALS:
    // A store was given for the first time or replaced: views made before the launch read the
    // profile from now on.
    void containerChanged();
    void toastChanged();
    void pendingTaskChanged();

private:
    void reconcilePoints();
    void clearToast();
    void setPendingTask(const std::optional<QUuid> &taskID, const QString &title);
    void saveQuietly() const;
    [[nodiscard]] QList<FocusSession *> storedSessions() const;

    [[nodiscard]] QVariant lastPointsForQml() const;
    [[nodiscard]] QString lastSpeciesIDForQml() const { return m_lastSpeciesID.value_or(QString()); }
    [[nodiscard]] int lastStageForQml() const { return m_lastStage.value_or(0); }

    FocusEngine &m_engine;
    const SettingsStore &m_settings;
    std::optional<int> m_lastPoints;
    std::optional<QString> m_lastSpeciesID;
    std::optional<int> m_lastStage;
    std::optional<QUuid> m_pendingTaskID;
    QString m_pendingTaskTitle;
    bool m_installed = false;
    ModelContainer *m_container = nullptr;
    std::unique_ptr<Timer> m_toastTimer;
};
