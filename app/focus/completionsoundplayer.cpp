/*
 * Renders the chime of the ended mode into a memory buffer at the output's sample rate and starts
 * a mono playback on it.
 */
#include "app/focus/completionsoundplayer.h"

#include "app/focus/soundoutput.h"
#include "app/focus/soundplugin.h"
#include "core/services/focus/completiontone.h"

CompletionSoundPlayer::CompletionSoundPlayer(SoundPlugin &sound, QObject *parent)
    : QObject(parent)
    , m_sound(sound)
{
}

CompletionSoundPlayer::~CompletionSoundPlayer() = default;

void CompletionSoundPlayer::play(FocusEngine::Mode endedMode)
{
    SoundOutput *output = m_sound.output();
    if (!output)
        return;
    const SoundOutput::FloatFormat format = output->defaultFloatFormat(1);
    if (format.status != SoundOutput::FloatFormat::Status::Ready)
        return;
    // The old playback reads m_buffer, and QBuffer refuses setData() while it is open, so both are
    // let go first; a chime still sounding is cut off.
    m_playback.reset();
    m_buffer.close();
    const QList<float> samples = CompletionTone::samples(endedMode, format.sampleRate);
    m_buffer.setData(reinterpret_cast<const char *>(samples.constData()), samples.size() * qsizetype(sizeof(float)));
    m_buffer.open(QIODevice::ReadOnly);
    m_playback = output->start(m_buffer, format.sampleRate, 1, 1.0f);
}
