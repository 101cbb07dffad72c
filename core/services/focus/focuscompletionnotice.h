#pragma once

#include "core/services/focus/focusengine.h"

namespace NotificationService {
// Tells the user at once that a session ran out and what comes next; a fresh "focus-" id each
// time, so no notice replaces another; withSound is the notification-sound setting.
void postFocusCompletion(FocusEngine::Mode endedMode, bool withSound);
} // namespace NotificationService
