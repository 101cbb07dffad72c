/*
 * Decides from the timer's phase and mode whether ambient sound plays, and at what volume between
 * 0 and 1.
 */
#include "core/services/focus/ambientplayback.h"

#include <algorithm>

using namespace Qt::StringLiterals;

std::optional<AmbientPlayback> AmbientPlayback::wanted(const QString &styleID, double volume, FocusEngine::Phase phase,
                                                       FocusEngine::Mode mode)
{
    if (phase != FocusEngine::Phase::Running || mode != FocusEngine::Mode::Focus || styleID == u"none"_s)
        return std::nullopt;
    return AmbientPlayback { styleID, clampedVolume(volume) };
}

float AmbientPlayback::clampedVolume(double volume)
{
    // Written as a negation so that NaN also gives 0; a plain test for volume <= 0 would let it
    // through.
    if (!(volume > 0))
        return 0;
    return float(std::min(volume, 1.0));
}
