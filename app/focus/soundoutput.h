#pragma once

#include <QtPlugin>
#include <memory>

class QIODevice;

// One sound being pulled into the audio output; destroying it stops the sound.
class SoundPlayback {
public:
    virtual ~SoundPlayback() = default;
    virtual void setVolume(float volume) = 0;
};

// The default audio output, taking interleaved 32-bit float frames. The sound plugin implements
// it, so only a process that makes a sound loads the audio libraries.
class SoundOutput {
public:
    // What the default output offers for float frames of a channel count.
    struct FloatFormat {
        enum class Status { Ready, NoDevice, NoFloatSamples };
        Status status = Status::NoDevice;
        int sampleRate = 0; // set when Ready
    };

    virtual ~SoundOutput() = default;

    [[nodiscard]] virtual FloatFormat defaultFloatFormat(int channelCount) const = 0;
    // Starts pulling `source`, which outlives the result, into the default output; null when the
    // output has gone since its format was read.
    [[nodiscard]] virtual std::unique_ptr<SoundPlayback> start(QIODevice &source, int sampleRate, int channelCount,
                                                               float volume) = 0;
};

#define SoundOutput_iid "com.dorvinhalt.quorvale.SoundOutput/1"
Q_DECLARE_INTERFACE(SoundOutput, SoundOutput_iid)
