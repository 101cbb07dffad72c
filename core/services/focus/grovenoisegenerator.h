#pragma once

#include <QString>
#include <cstdint>
#include <span>

// Synthesises one playback of the ambient focus sound: rain, a stream, café murmur or white
// noise, from a fixed-seed pseudo-random generator and a few one-pole filters, with a 0.8 s
// fade-in. Made for the audio thread: rendering allocates nothing and takes no lock.
class GroveNoiseGenerator {
public:
    enum class Style { Rain, Stream, Cafe, WhiteNoise };

    // "rain", "stream", "cafe"; any other text is white noise.
    [[nodiscard]] static Style styleFromID(const QString &id);

    // The timing uses the output rate, but never below 8000 samples a second.
    GroveNoiseGenerator(Style style, float sampleRate);

    // The next mono sample before the fade.
    [[nodiscard]] float nextSample();
    // Fills interleaved frames of `channelCount` samples each, every channel with the same faded
    // sample; a partial frame at the end is left alone.
    void render(std::span<float> frames, int channelCount);

    [[nodiscard]] Style style() const { return m_style; }
    [[nodiscard]] float murmur() const { return m_murmur; }
    [[nodiscard]] float lfoPhase() const { return m_lfoPhase; }

private:
    // Uniform in [-1, 1).
    [[nodiscard]] float draw();
    [[nodiscard]] float nextGain();

    Style m_style;
    float m_sampleRate;
    std::uint64_t m_seed = 0x9E3779B97F4A7C15ULL;
    float m_fade = 0;
    float m_lowpass = 0;
    float m_lowpass2 = 0;
    float m_highTracker = 0;
    float m_brown = 0;
    float m_pink0 = 0;
    float m_pink1 = 0;
    float m_pink2 = 0;
    float m_dropletEnv = 0;
    float m_murmur = 0.6f;
    float m_lfoPhase = 0;
};
