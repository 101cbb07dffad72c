#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <optional>

class AmbientOutput;
class FocusEngine;
class SettingsStore;
class SoundPlugin;

// Plays the chosen ambient noise while a focus session runs and follows the engine and the
// settings by itself once the Focus section has first been shown; nothing else drives it.
class ForestAmbientPlayer : public QObject {
    Q_OBJECT
public:
    ForestAmbientPlayer(FocusEngine &engine, SettingsStore &settings, SoundPlugin &sound, QObject *parent = nullptr);
    ~ForestAmbientPlayer() override;

    // Begins following the engine and the settings; later calls do nothing.
    void activate();
    [[nodiscard]] bool isActivated() const { return m_activated; }
    // The style being played, none while silent.
    [[nodiscard]] std::optional<QString> activeStyle() const { return m_activeStyle; }

private:
    // Several changes within one turn of the event loop lead to one sync.
    void scheduleSync();
    void sync();
    void stop();

    FocusEngine &m_engine;
    SettingsStore &m_settings;
    QThread m_audioThread;
    AmbientOutput *m_output; // lives on the audio thread, deleted when it ends
    std::optional<QString> m_activeStyle;
    bool m_activated = false;
    bool m_syncPending = false;
};
