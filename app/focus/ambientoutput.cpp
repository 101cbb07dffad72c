/*
 * Builds a noise stream for a style and hands it to the audio output, which reads from it for as
 * long as the playback object exists. At most one stream and playback pair is held, and stop()
 * clears it.
 */
#include "app/focus/ambientoutput.h"

#include "app/focus/noisestream.h"
#include "app/focus/soundoutput.h"
#include "app/focus/soundplugin.h"
#include "platform/log.h"

namespace {
constexpr int ambientChannels = 2;
} // namespace

AmbientOutput::AmbientOutput(SoundPlugin &sound, QObject *parent)
    : QObject(parent)
    , m_sound(sound)
{
}

AmbientOutput::~AmbientOutput()
{
    stop();
}

void AmbientOutput::play(const QString &styleID, float volume)
{
    // Stopping comes first, so the old sound ends even when no device or format is found below.
    stop();
    SoundOutput *output = m_sound.output();
    if (!output)
        return;
    const SoundOutput::FloatFormat format = output->defaultFloatFormat(ambientChannels);
    if (format.status == SoundOutput::FloatFormat::Status::NoFloatSamples)
        qCInfo(lcFocus, "the audio output takes no float samples; the ambient sound stays silent");
    if (format.status != SoundOutput::FloatFormat::Status::Ready)
        return;
    m_stream =
        std::make_unique<NoiseStream>(GroveNoiseGenerator::styleFromID(styleID), format.sampleRate, ambientChannels);
    m_stream->open(QIODevice::ReadOnly);
    m_playback = output->start(*m_stream, format.sampleRate, ambientChannels, volume);
}

void AmbientOutput::setVolume(float volume)
{
    // Without a playback the value is dropped, since the next play() brings its own volume.
    if (m_playback)
        m_playback->setVolume(volume);
}

void AmbientOutput::stop()
{
    m_playback.reset();
    m_stream.reset();
}
