#pragma once

#include "core/services/focus/focusengine.h"

#include <QString>
#include <optional>

// What the ambient sound should be doing: a style at a volume while a focus session runs with a
// sound chosen, nothing otherwise (paused, idle, breaks, or the choice "none").
struct AmbientPlayback {
    QString styleID;
    float volume = 0;

    [[nodiscard]] static std::optional<AmbientPlayback> wanted(const QString &styleID, double volume,
                                                               FocusEngine::Phase phase, FocusEngine::Mode mode);
    // Limited to 0 to 1; anything not above 0 is silence.
    [[nodiscard]] static float clampedVolume(double volume);

    friend bool operator==(const AmbientPlayback &, const AmbientPlayback &) = default;
};
