#pragma once

#include "core/services/focus/grovenoisegenerator.h"

#include <QIODevice>

// The endless ambient noise of one playback as interleaved 32-bit float frames, for an audio
// sink to pull from on the audio thread.
class NoiseStream : public QIODevice {
    Q_OBJECT
public:
    NoiseStream(GroveNoiseGenerator::Style style, int sampleRate, int channelCount, QObject *parent = nullptr);

    [[nodiscard]] bool isSequential() const override { return true; }
    [[nodiscard]] qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    GroveNoiseGenerator m_generator;
    int m_channelCount;
};
