#include "app/focus/completionsoundplayer.h"

#include "core/services/focus/completiontone.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

CompletionSoundPlayer::CompletionSoundPlayer(QObject *parent)
    : QObject(parent)
{
}

CompletionSoundPlayer::~CompletionSoundPlayer()
{
    if (m_sink)
        m_sink->stop();
}

void CompletionSoundPlayer::play(FocusEngine::Mode endedMode)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(device.preferredFormat().sampleRate() > 0 ? device.preferredFormat().sampleRate() : 44100);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(format))
        return;
    if (m_sink)
        m_sink->stop();
    m_buffer.close();
    const QList<float> samples = CompletionTone::samples(endedMode, format.sampleRate());
    m_buffer.setData(reinterpret_cast<const char *>(samples.constData()), samples.size() * qsizetype(sizeof(float)));
    m_buffer.open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->start(&m_buffer);
}
