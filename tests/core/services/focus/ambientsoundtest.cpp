/*
 * Checks the sound around a focus session: the noise that can play during it, the rule that
 * decides whether it plays and the tone at completion. A generator is built from a style and a
 * sample rate, then read one value at a time with nextSample or as interleaved channels with
 * render. AmbientPlayback::wanted and CompletionTone::samples are called without an object, so
 * their cases need no set-up.
 */
#include "core/services/focus/ambientplayback.h"
#include "core/services/focus/completiontone.h"
#include "core/services/focus/grovenoisegenerator.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;
using Style = GroveNoiseGenerator::Style;

TEST(GroveNoiseGeneratorTest, FirstValuesOfANewPlayback)
{
    GroveNoiseGenerator white(Style::WhiteNoise, 48000);
    EXPECT_NEAR(white.nextSample(), 0.1036207f, 1e-6f) << "the first draw is about 0.7195882";

    GroveNoiseGenerator rendered(Style::WhiteNoise, 48000);
    // Eight floats at two channels make four frames. Filling them with 1 lets the zeros expected
    // in the first frame prove that render wrote there.
    std::vector<float> frames(8, 1.0f);
    rendered.render(frames, 2);
    EXPECT_EQ(frames[0], 0.0f) << "the fade starts from silence";
    EXPECT_EQ(frames[1], 0.0f);
    EXPECT_GT(std::abs(frames[2]), 0.0f);
    EXPECT_EQ(frames[2], frames[3]) << "every channel gets the same sample";
}

// Ids match by exact case and an unknown one falls back to white noise, so both "Rain" and "brown"
// end there.
TEST(GroveNoiseGeneratorTest, StylesFromIds)
{
    const std::pair<QString, Style> cases[] = {
        { u"rain"_s, Style::Rain },       { u"stream"_s, Style::Stream },
        { u"cafe"_s, Style::Cafe },       { u"whiteNoise"_s, Style::WhiteNoise },
        { u"Rain"_s, Style::WhiteNoise }, { u"brown"_s, Style::WhiteNoise }
    };
    for (const auto &[id, style] : cases)
        EXPECT_EQ(GroveNoiseGenerator::styleFromID(id), style) << id.toStdString();
}

TEST(GroveNoiseGeneratorTest, EveryStyleRepeatsItsSequenceAndStaysInRange)
{
    for (const Style style : { Style::Rain, Style::Stream, Style::Cafe, Style::WhiteNoise }) {
        SCOPED_TRACE(int(style));
        GroveNoiseGenerator first(style, 44100);
        GroveNoiseGenerator second(style, 44100);
        // One second of stereo: 44100 frames of two samples.
        std::vector<float> a(2 * 44100);
        std::vector<float> b(2 * 44100);
        first.render(a, 2);
        second.render(b, 2);
        EXPECT_EQ(a, b);
        const auto [low, high] = std::minmax_element(a.cbegin(), a.cend());
        EXPECT_GE(*low, -1.0f);
        EXPECT_LE(*high, 1.0f);
        EXPECT_GT(*high - *low, 0.01f) << "not silent";
    }
}

// Neither an empty buffer nor one float for two channels holds a whole frame, so render must leave
// the generator where it was. The untouched twin shows this, as its next sample has to be equal.
TEST(GroveNoiseGeneratorTest, ZeroFramesChangeNothing)
{
    GroveNoiseGenerator touched(Style::Rain, 44100);
    GroveNoiseGenerator untouched(Style::Rain, 44100);
    std::vector<float> none;
    touched.render(none, 2);
    std::vector<float> odd(1, 5.0f);
    touched.render(odd, 2);
    EXPECT_EQ(odd[0], 5.0f) << "a partial frame is left alone";
    EXPECT_EQ(touched.nextSample(), untouched.nextSample());
}

TEST(GroveNoiseGeneratorTest, StreamPhaseWrapsAndCafeMurmurStaysBounded)
{
    // Below 8000 the timing uses 8000: 0.35 Hz wraps about every 2.9 s.
    GroveNoiseGenerator stream(Style::Stream, 4000);
    float highest = 0;
    bool wrapped = false;
    float previous = 0;
    for (int i = 0; i < 8000 * 4; ++i) {
        (void)stream.nextSample();
        highest = std::max(highest, stream.lfoPhase());
        wrapped = wrapped || stream.lfoPhase() < previous;
        previous = stream.lfoPhase();
    }
    EXPECT_TRUE(wrapped);
    EXPECT_LE(highest, 6.283185f);
    // One step is 2.1991148 / 8000, which is 2π times 0.35 spread over a second. After 32000 steps
    // the sum is 8.796, and less one turn of 6.283 that leaves about 2.513. Steps sized for the
    // given rate of 4000 would end near 5.027 instead.
    EXPECT_NEAR(previous, std::fmod(8000 * 4 * (2.1991148 / 8000), 6.283185), 1e-2);

    GroveNoiseGenerator cafe(Style::Cafe, 44100);
    for (int i = 0; i < 44100 * 20; ++i) {
        (void)cafe.nextSample();
        ASSERT_GE(cafe.murmur(), 0.35f);
        ASSERT_LE(cafe.murmur(), 1.0f);
    }
}

// Only a running focus phase with a style other than "none" wants a playback. The volume does not
// decide this: it is brought into 0 to 1, so -0.2 and NaN give a playback at 0, not an empty
// result.
TEST(AmbientPlaybackTest, PlaysOnlyWhileFocusRunsWithASoundChosen)
{
    using P = FocusEngine::Phase;
    using M = FocusEngine::Mode;
    struct Case {
        const char *name;
        QString style;
        double volume;
        P phase;
        M mode;
        std::optional<AmbientPlayback> wanted;
    };
    const Case cases[] = {
        { "rain while focusing", u"rain"_s, 0.5, P::Running, M::Focus, AmbientPlayback { u"rain"_s, 0.5f } },
        { "none", u"none"_s, 0.5, P::Running, M::Focus, std::nullopt },
        { "None plays", u"None"_s, 0.5, P::Running, M::Focus, AmbientPlayback { u"None"_s, 0.5f } },
        { "paused", u"rain"_s, 0.5, P::Paused, M::Focus, std::nullopt },
        { "idle", u"rain"_s, 0.5, P::Idle, M::Focus, std::nullopt },
        { "a break", u"rain"_s, 0.5, P::Running, M::ShortBreak, std::nullopt },
        { "a long break", u"cafe"_s, 0.5, P::Running, M::LongBreak, std::nullopt },
        { "too loud", u"cafe"_s, 1.5, P::Running, M::Focus, AmbientPlayback { u"cafe"_s, 1.0f } },
        { "below silence", u"cafe"_s, -0.2, P::Running, M::Focus, AmbientPlayback { u"cafe"_s, 0.0f } },
        { "not a number", u"cafe"_s, std::nan(""), P::Running, M::Focus, AmbientPlayback { u"cafe"_s, 0.0f } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AmbientPlayback::wanted(c.style, c.volume, c.phase, c.mode), c.wanted);
    }
}

TEST(CompletionToneTest, TonesAreShortDistinctAndStartAndEndInSilence)
{
    const QList<float> chime = CompletionTone::samples(FocusEngine::Mode::Focus, 48000);
    const QList<float> ping = CompletionTone::samples(FocusEngine::Mode::LongBreak, 48000);
    EXPECT_EQ(CompletionTone::samples(FocusEngine::Mode::ShortBreak, 48000), ping);
    EXPECT_NE(chime, ping);
    for (const QList<float> &tone : { chime, ping }) {
        ASSERT_FALSE(tone.isEmpty());
        EXPECT_LE(tone.size(), 48000) << "at most a second";
        EXPECT_EQ(tone.first(), 0.0f);
        EXPECT_EQ(tone.last(), 0.0f);
        const auto [low, high] = std::minmax_element(tone.cbegin(), tone.cend());
        EXPECT_GT(*high, 0.2f);
        EXPECT_GE(*low, -1.0f);
        EXPECT_LE(*high, 1.0f);
        // The largest jump between neighbouring samples. As the ends are zero, this also covers
        // the fades: a start that leapt from 0 to 0.3 in one sample would fail.
        float largestStep = 0;
        for (qsizetype i = 1; i < tone.size(); ++i)
            largestStep = std::max(largestStep, std::abs(tone[i] - tone[i - 1]));
        EXPECT_LT(largestStep, 0.3f) << "no clicks";
    }
}
