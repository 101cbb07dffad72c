#pragma once

// The gestures by which a habit view asks for a change of one day's check-ins.
enum class HabitDayAdjust {
    Tap, // one more check-in until the target is met, then clear the day
    Increment, // one more check-in, never past the target
    Decrement, // one check-in fewer
    Clear, // no check-in left on the day
};
