#pragma once

#include "app/focus/soundoutput.h"

#include <QObject>

// The sound plugin's output: the system's default device through Qt Multimedia.
class MultimediaSoundOutput : public QObject, public SoundOutput {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SoundOutput_iid)
    Q_INTERFACES(SoundOutput)
public:
    [[nodiscard]] FloatFormat defaultFloatFormat(int channelCount) const override;
    [[nodiscard]] std::unique_ptr<SoundPlayback> start(QIODevice &source, int sampleRate, int channelCount,
                                                       float volume) override;
};
