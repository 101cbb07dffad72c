#pragma once

#include "core/services/focus/focusengine.h"

#include <QBuffer>
#include <QObject>
#include <memory>

class QAudioSink;

// Plays the end-of-session chime once, without waiting for it; silent without an audio device.
class CompletionSoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit CompletionSoundPlayer(QObject *parent = nullptr);
    ~CompletionSoundPlayer() override;

    void play(FocusEngine::Mode endedMode);

private:
    QBuffer m_buffer; // outlives the sink that reads it
    std::unique_ptr<QAudioSink> m_sink;
};
