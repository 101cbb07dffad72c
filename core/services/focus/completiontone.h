#pragma once

#include "core/services/focus/focusengine.h"

#include <QList>

// The short chimes that end a session, synthesised: a two-note glassy chime after focus and a
// single soft ping after a break. Mono samples from -1 to 1 that start and end in silence.
namespace CompletionTone {
[[nodiscard]] QList<float> samples(FocusEngine::Mode endedMode, int sampleRate);
} // namespace CompletionTone
