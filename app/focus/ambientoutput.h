#pragma once

#include <QObject>
#include <QString>
#include <memory>

class NoiseStream;
class SoundPlayback;
class SoundPlugin;

// The audio side of the ambient sound: lives on its own thread, where the output pulls the noise,
// so a busy interface never makes it stutter. Without an audio device it stays silent.
class AmbientOutput : public QObject {
    Q_OBJECT
public:
    explicit AmbientOutput(SoundPlugin &sound, QObject *parent = nullptr);
    ~AmbientOutput() override;

public Q_SLOTS:
    // Starts a fresh playback of the style, with its fade-in.
    void play(const QString &styleID, float volume);
    void setVolume(float volume);
    void stop();

private:
    SoundPlugin &m_sound;
    std::unique_ptr<NoiseStream> m_stream; // outlives the playback that reads it
    std::unique_ptr<SoundPlayback> m_playback;
};
