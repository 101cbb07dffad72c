/*
 * Plays float samples from a QIODevice on the system's default audio output. defaultFloatFormat()
 * reports whether that device takes them and at what rate; start() opens a sink at the rate it is
 * given, without checking the format again. Destroying the playback it returns stops the sound.
 */
#include "app/soundplugin/multimediasoundoutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {
QAudioFormat floatFormat(int sampleRate, int channelCount)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channelCount);
    format.setSampleFormat(QAudioFormat::Float);
    return format;
}

class SinkPlayback final : public SoundPlayback {
public:
    SinkPlayback(const QAudioDevice &device, const QAudioFormat &format, QIODevice &source, float volume)
        : m_sink(device, format)
    {
        m_sink.setVolume(volume);
        // The sink pulls samples from the source by itself and doesn't own it, so the source must
        // outlive this object. The volume is set before, so that playback doesn't begin at the
        // sink's default.
        m_sink.start(&source);
    }
    ~SinkPlayback() override { m_sink.stop(); }

    void setVolume(float volume) override { m_sink.setVolume(volume); }

private:
    QAudioSink m_sink;
};
} // namespace

SoundOutput::FloatFormat MultimediaSoundOutput::defaultFloatFormat(int channelCount) const
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return { FloatFormat::Status::NoDevice };
    const int preferredRate = device.preferredFormat().sampleRate();
    // A preferred rate of 48000 is kept; a device that names none gets 44100.
    const QAudioFormat format = floatFormat(preferredRate > 0 ? preferredRate : 44100, channelCount);
    if (!device.isFormatSupported(format))
        return { FloatFormat::Status::NoFloatSamples };
    return { FloatFormat::Status::Ready, format.sampleRate() };
}

std::unique_ptr<SoundPlayback> MultimediaSoundOutput::start(QIODevice &source, int sampleRate, int channelCount,
                                                            float volume)
{
    // Looked up anew, as the default device may have changed or gone since defaultFloatFormat()
    // was asked.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    return std::make_unique<SinkPlayback>(device, floatFormat(sampleRate, channelCount), source, volume);
}

// Its meta-object compiles with this file rather than on its own: one parse of the headers less.
#include "moc_multimediasoundoutput.cpp" // NOLINT(bugprone-suspicious-include): generated to be included
