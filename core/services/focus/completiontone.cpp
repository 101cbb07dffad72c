#include "core/services/focus/completiontone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
struct Partial {
    double frequency;
    double amplitude;
    double startSeconds;
    double decaySeconds; // time for the level to fall to 1/e
};

constexpr double attackSeconds = 0.006; // long enough that the onset does not click
constexpr double releaseSeconds = 0.05;

QList<float> synthesise(std::initializer_list<Partial> partials, double lengthSeconds, int sampleRate)
{
    const int rate = std::max(sampleRate, 8000);
    const auto count = qsizetype(lengthSeconds * rate);
    QList<float> samples(count, 0.0f);
    for (const Partial &partial : partials) {
        for (qsizetype i = qsizetype(partial.startSeconds * rate); i < count; ++i) {
            const double t = double(i) / rate - partial.startSeconds;
            const double envelope = std::min(1.0, t / attackSeconds) * std::exp(-t / partial.decaySeconds);
            samples[i] += float(partial.amplitude * envelope * std::sin(2 * std::numbers::pi * partial.frequency * t));
        }
    }
    // A fade over the last moments, so the sound ends in silence wherever the decay has got to.
    const auto release = qsizetype(releaseSeconds * rate);
    for (qsizetype i = std::max<qsizetype>(0, count - release); i < count; ++i)
        samples[i] *= float(count - 1 - i) / float(release);
    return samples;
}
} // namespace

QList<float> CompletionTone::samples(FocusEngine::Mode endedMode, int sampleRate)
{
    if (endedMode == FocusEngine::Mode::Focus) {
        // E6 then B6, each with a quiet overtone, like a tapped glass.
        return synthesise({ { 1318.5, 0.32, 0.0, 0.28 },
                            { 3955.5, 0.05, 0.0, 0.08 },
                            { 1975.5, 0.30, 0.12, 0.34 },
                            { 5926.5, 0.04, 0.12, 0.08 } },
                          0.9, sampleRate);
    }
    return synthesise({ { 1760.0, 0.35, 0.0, 0.16 }, { 3520.0, 0.06, 0.0, 0.05 } }, 0.5, sampleRate);
}
