#include "app/focus/ambientoutput.h"

#include "app/focus/noisestream.h"
#include "platform/log.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

AmbientOutput::AmbientOutput(QObject *parent)
    : QObject(parent)
{
}

AmbientOutput::~AmbientOutput()
{
    stop();
}

void AmbientOutput::play(const QString &styleID, float volume)
{
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(device.preferredFormat().sampleRate() > 0 ? device.preferredFormat().sampleRate() : 44100);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(format)) {
        qCInfo(lcFocus, "the audio output takes no float samples; the ambient sound stays silent");
        return;
    }
    m_stream = std::make_unique<NoiseStream>(GroveNoiseGenerator::styleFromID(styleID), format.sampleRate(),
                                             format.channelCount());
    m_stream->open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->setVolume(volume);
    m_sink->start(m_stream.get());
}

void AmbientOutput::setVolume(float volume)
{
    if (m_sink)
        m_sink->setVolume(volume);
}

void AmbientOutput::stop()
{
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    m_stream.reset();
}
