#pragma once

#include "core/services/focus/focusengine.h"

#include <QBuffer>
#include <QObject>
#include <memory>

class SoundPlayback;
class SoundPlugin;

// Plays the end-of-session chime once, without waiting for it; silent without an audio device.
class CompletionSoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit CompletionSoundPlayer(SoundPlugin &sound, QObject *parent = nullptr);
    ~CompletionSoundPlayer() override;

    void play(FocusEngine::Mode endedMode);

private:
    SoundPlugin &m_sound;
    QBuffer m_buffer; // outlives the playback that reads it
    std::unique_ptr<SoundPlayback> m_playback;
};
