#pragma once

// The sizes every view is laid out with, in one place, so a change of the type scale or of the
// pace of motion is one edit. Theme scales the type sizes by the user's text size and turns the
// durations to 0 under reduced motion; views read them from there, never from here.
namespace ThemeTokens {

// Pixel sizes of the type roles at 100 % text, smallest first.
namespace TypeSize {
inline constexpr int tiny = 9; // badge counts, weekday initials
inline constexpr int caption = 10;
inline constexpr int footnote = 11;
inline constexpr int subheadline = 12;
inline constexpr int body = 13;
inline constexpr int callout = 14;
inline constexpr int headline = 15;
inline constexpr int title3 = 16;
inline constexpr int title2 = 17;
inline constexpr int title = 18;
inline constexpr int largeTitle = 20;
inline constexpr int pageTitle = 22;
inline constexpr int display = 26;
inline constexpr int hero = 34;
// Sizes no role is near: the focus timer's digits and a large symbol standing alone.
inline constexpr int timerDigits = 46;
inline constexpr int largeSymbol = 30;
} // namespace TypeSize

// Milliseconds of the animations, quickest first.
namespace Duration {
inline constexpr int fast = 120; // hover and pressed colours, a switch's knob
inline constexpr int quick = 150; // disclosure arrows, small fades
inline constexpr int standard = 200; // overlays and panels appearing
inline constexpr int relaxed = 300; // pages and larger moves
inline constexpr int slow = 500; // progress rings filling
inline constexpr int pulse = 1100; // one beat of a repeating pulse
inline constexpr int drift = 11000; // one sweep of a slowly drifting backdrop
} // namespace Duration

} // namespace ThemeTokens
