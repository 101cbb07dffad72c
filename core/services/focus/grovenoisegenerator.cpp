/*
 * Produces the ambient sound one sample at a time. render takes one value per frame from
 * nextSample, scales it by nextGain and copies it to every channel. The seed, filter states and
 * fade live in the object and advance with each sample, so successive buffers join without a
 * break.
 */
#include "core/services/focus/grovenoisegenerator.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

GroveNoiseGenerator::Style GroveNoiseGenerator::styleFromID(const QString &id)
{
    if (id == u"rain"_s)
        return Style::Rain;
    if (id == u"stream"_s)
        return Style::Stream;
    if (id == u"cafe"_s)
        return Style::Cafe;
    return Style::WhiteNoise;
}

GroveNoiseGenerator::GroveNoiseGenerator(Style style, float sampleRate)
    : m_style(style)
    , m_sampleRate(std::max(8000.0f, sampleRate))
{
}

float GroveNoiseGenerator::draw()
{
    // These shifts would keep a zero state at zero for good, so the seed must start nonzero.
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 7;
    m_seed ^= m_seed << 17;
    // The top 24 bits, 0 to 16777215, are scaled to [0, 2) and shifted down by 1.
    return float(m_seed >> 40) * (1.0f / 8388608.0f) - 1.0f;
}

float GroveNoiseGenerator::nextSample()
{
    const float w = draw();
    switch (m_style) {
    case Style::Rain: {
        m_highTracker += (w - m_highTracker) * 0.02f;
        const float high = w - m_highTracker;
        // On average one sample in 4000 starts a droplet.
        const float env = draw() > 0.9995f ? std::abs(draw()) * 0.5f + 0.4f : m_dropletEnv;
        // A droplet starts at 0.4 to 0.9 and halves about every 460 samples.
        m_dropletEnv = env * 0.9985f;
        const float target = high * 0.14f + w * m_dropletEnv * 0.32f;
        m_lowpass += (target - m_lowpass) * 0.35f;
        return m_lowpass;
    }
    case Style::Stream: {
        m_lfoPhase += 2.1991148f / m_sampleRate; // a 0.35 Hz swell
        if (m_lfoPhase > 6.283185f)
            m_lfoPhase -= 6.283185f;
        // The sine sways the filter coefficient between 0.06 and 0.105.
        const float cutoff = (std::sin(m_lfoPhase) + 1.0f) * 0.045f * 0.5f + 0.06f;
        m_lowpass += cutoff * (w - m_lowpass);
        m_brown = (m_brown + w * 0.02f) * 0.997f;
        m_lowpass2 += (m_brown * 1.6f + m_lowpass * 0.5f - m_lowpass2) * 0.2f;
        return m_lowpass2 * 0.55f;
    }
    case Style::Cafe: {
        // An economy pink-noise filter, under a crowd loudness that wanders.
        m_pink0 = 0.99765f * m_pink0 + 0.099046f * w;
        m_pink1 = 0.963f * m_pink1 + 0.2965164f * w;
        m_pink2 = 0.57f * m_pink2 + 1.0526913f * w;
        const float pink = (m_pink0 + m_pink1 + m_pink2 + w * 0.1848f) * 0.18f;
        m_murmur = std::clamp(m_murmur + draw() * 0.0008f, 0.35f, 1.0f);
        m_lowpass += (pink - m_lowpass) * 0.05f;
        return m_lowpass * m_murmur * 0.9f;
    }
    case Style::WhiteNoise:
        m_lowpass += (w - m_lowpass) * 0.45f;
        return m_lowpass * 0.32f;
    }
    return 0.0f;
}

float GroveNoiseGenerator::nextGain()
{
    const float gain = std::min(1.0f, m_fade);
    // The gain is read before this step, so the first sample is silent; at 48000 Hz the fade takes
    // about 38400 samples.
    if (m_fade < 1.0f)
        m_fade += 1.0f / (m_sampleRate * 0.8f); // a 0.8 s fade-in
    return gain;
}

void GroveNoiseGenerator::render(std::span<float> frames, int channelCount)
{
    // A count of zero would keep the loop below from advancing.
    if (channelCount < 1)
        return;
    for (std::size_t i = 0; i + std::size_t(channelCount) <= frames.size(); i += std::size_t(channelCount)) {
        const float sample = nextSample() * nextGain();
        std::fill_n(frames.begin() + qsizetype(i), channelCount, sample);
    }
}
