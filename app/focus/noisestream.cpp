#include "app/focus/noisestream.h"

#include <span>

namespace {
// Enough for the sink to ask again well before it runs dry.
constexpr qint64 bytesPerRead = 16384;
} // namespace

NoiseStream::NoiseStream(GroveNoiseGenerator::Style style, int sampleRate, int channelCount, QObject *parent)
    : QIODevice(parent)
    , m_generator(style, float(sampleRate))
    , m_channelCount(std::max(channelCount, 1))
{
}

qint64 NoiseStream::bytesAvailable() const
{
    return bytesPerRead + QIODevice::bytesAvailable();
}

qint64 NoiseStream::readData(char *data, qint64 maxSize)
{
    const qint64 frameBytes = qint64(sizeof(float)) * m_channelCount;
    const qint64 frames = maxSize / frameBytes;
    // The sink hands over float-aligned memory for a float format.
    m_generator.render(std::span<float>(reinterpret_cast<float *>(data), std::size_t(frames * m_channelCount)),
                       m_channelCount);
    return frames * frameBytes;
}
