#pragma once

#include "platform/timer.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class ModelContainer;
class SettingsStore;

// Keeps the desktop widgets' snapshot fresh: every request restarts a short wait and the
// snapshot is rebuilt once when it ends, so a burst of edits costs one build; a rebuild also
// comes a few seconds after each local midnight, so the day figures move on by themselves.
class WidgetSnapshotBuilder : public QObject {
    Q_OBJECT
public:
    using AccentSource = std::function<QString()>;
    static constexpr std::chrono::milliseconds defaultDelay { 2000 };
    static constexpr std::chrono::milliseconds afterMidnight { 5000 };
    // The longest the builder waits before looking at the clock again on its way to midnight.
    static constexpr std::chrono::milliseconds midnightCheckInterval { std::chrono::minutes(10) };
    // The accent the widgets get when nothing tells the builder the application's own.
    static constexpr auto fallbackAccentHex = "4772FA";

    // The settings give the first weekday; its waits run on the given timers.
    WidgetSnapshotBuilder(const SettingsStore &settings, TimerSource &timers,
                          std::chrono::milliseconds delay = defaultDelay, QObject *parent = nullptr);

    // The hex of the application's accent colour, asked at every build.
    void setAccentSource(AccentSource source);

    // Given at launch: keeps the store and rebuilds at once. Until then nothing is built. From
    // then on each new activity entry in the store asks for a refresh, since every edit the
    // widgets show ends with one.
    void start(ModelContainer &container);
    void requestRefresh();
    // Rebuilds at once, when started.
    void refreshNow();
    // Rebuilds at once when a refresh waits, as the quit does so that the widgets show the last edits.
    void refreshIfRequested();

    // When the midnight rebuild is due; invalid while none is armed.
    [[nodiscard]] QDateTime nextMidnightRebuild() const { return m_midnightAt; }

Q_SIGNALS:
    // A snapshot was built and handed to the file.
    void rebuilt();

private:
    void armMidnightRebuild();
    void waitForMidnight();
    void onMidnightTimer();

    const SettingsStore &m_settings;
    std::unique_ptr<Timer> m_debounce;
    std::unique_ptr<Timer> m_midnight;
    QDateTime m_midnightAt;
    QPointer<ModelContainer> m_container;
    QMetaObject::Connection m_activityWatch;
    AccentSource m_accentSource;
};
