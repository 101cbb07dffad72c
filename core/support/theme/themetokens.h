#pragma once

// The sizes every view is laid out with, in one place, so a change of the type scale, the density
// or the pace of motion is one edit. Theme scales the type sizes by the user's text size and turns
// the durations to 0 under reduced motion; views read them from there, never from here.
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

// Pixels between and around items (spacing, margins, padding) on a 2 px grid, smallest first.
// They stay the same at every text size: a larger text grows its rows, not the gaps between them.
// A view writes no other literal than 0 and a 1 px hairline (scripts/check-qml.py lists the few
// geometric exceptions).
namespace Spacing {
inline constexpr int xxs = 2;
inline constexpr int xs = 4;
inline constexpr int sm = 6;
inline constexpr int md = 8;
inline constexpr int lg = 10;
inline constexpr int xl = 12;
inline constexpr int xl2 = 14;
inline constexpr int xl3 = 16;
inline constexpr int xl4 = 18;
inline constexpr int xl5 = 20;
inline constexpr int xl6 = 24;
inline constexpr int xl7 = 28;
inline constexpr int xl8 = 32;
} // namespace Spacing

// Corner radii, smallest first. A circle or a pill keeps half its size, so it stays round.
namespace Radius {
inline constexpr int xs = 2; // progress bars, slider tracks
inline constexpr int sm = 4; // chips, check boxes
inline constexpr int md = 6; // buttons, fields, menu items, hovered rows
inline constexpr int lg = 8; // list rows, small popovers
inline constexpr int xl = 10; // menus, popovers, grouped settings
inline constexpr int xl2 = 12; // sheets, dialogs, cards
inline constexpr int xl3 = 14; // the habit cards
} // namespace Radius

// Pixel sizes of symbols that stand alone (in a button's fixed frame, on a badge, over an empty
// page's message), smallest first, on a 2 px grid. They stay the same at every text size, so a
// symbol keeps inside its frame; a symbol beside text takes that text's type role instead.
namespace SymbolSize {
inline constexpr int xxs = 8; // a mark beside a coloured dot or before a title, a remove button in a chip
inline constexpr int xs = 10; // chevrons and remove buttons in rows
inline constexpr int sm = 12; // small buttons, check marks in boxes
inline constexpr int md = 14; // toolbar and row buttons
inline constexpr int lg = 16; // leading symbols of headers and fields, symbols in small tiles
inline constexpr int xl = 18; // the rail, prominent buttons, symbols on a badge
inline constexpr int xl2 = 24; // large badges
inline constexpr int xl3 = 28; // a sheet's heading symbol
inline constexpr int xl4 = 40; // an empty page's symbol
} // namespace SymbolSize

// Pixel sizes of the square frames views repeat (a dot, a check box, a button holding a symbol),
// smallest first. Like the symbol sizes they stay the same at every text size; a frame drawn at
// a size of its own is listed with its reason in scripts/check-qml.py.
namespace FrameSize {
inline constexpr int chipDot = 6; // the colour dot inside a chip
inline constexpr int dot = 7; // a dot marking a state or an item: sync, the current time, unseen activity
inline constexpr int colourDot = 9; // the colour of a tag, a result or a state beside its name
inline constexpr int swatch = 12; // a colour swatch before a row's name
inline constexpr int check = 16; // check boxes, a slider's handle, the smallest buttons and busy marks
inline constexpr int rowButton = 18; // a button or a mark inside a row, a busy mark beside a label
inline constexpr int fieldButton = 20; // the clear button inside a field
inline constexpr int smallButton = 22; // the small round buttons of cards and fields
inline constexpr int iconButton = 26; // symbol buttons in headers and toolbars, a calendar's days
inline constexpr int roundButton = 28; // round buttons and the choices of a picker grid
inline constexpr int tile = 30; // a tile holding a symbol or a colour
inline constexpr int badge = 38; // the rail's buttons and the large symbol choices of a sheet
} // namespace FrameSize

// The opacities a colour is laid over another at (Theme.withAlpha), faintest first, by the part it
// plays.
namespace Opacity {
inline constexpr double lockedShade = 0.02; // the cell of an achievement not yet reached
inline constexpr double restingFill = 0.025; // a card or row at rest that lights up under the pointer
inline constexpr double quietFill = 0.03; // a comment set apart from the page
// A shaded lane or cell: every other week row, a board's column, a reached achievement.
inline constexpr double laneShade = 0.035;
inline constexpr double faint = 0.05; // the faintest wash: a field, a track or a card at rest, today's column
inline constexpr double hover = 0.06; // a control or row under the pointer, a field that has the keys
inline constexpr double lightWash = 0.07; // today's cell of a month, a footer button under the pointer
inline constexpr double neutralFill = 0.08; // a neutral badge, tab or panel, and the chosen card's accent fill
inline constexpr double deepHover = 0.09; // a control under the pointer that shows a wash at rest, a day missed
inline constexpr double restingTint = 0.1; // a tinted chip, button or banner at rest, the search's scrim in light
inline constexpr double wash = 0.12; // a tinted fill behind a chip, a badge or a banner, a pressed control's
inline constexpr double pill = 0.13; // a pill or badge not chosen
inline constexpr double chip = 0.14; // a chip's or capsule's tinted fill
inline constexpr double tile = 0.15; // a tile's tinted fill behind a symbol or a colour
inline constexpr double badge = 0.16; // a symbol badge's tinted fill, a switch's track, a pressed stepper
inline constexpr double track = 0.18; // a ring's or slider's track, a tinted block at rest, a light edge
inline constexpr double hoveredTint = 0.2; // a tinted fill under the pointer or chosen
inline constexpr double hoveredChip = 0.22; // a chip under the pointer or dragged, a switch's track under the pointer
inline constexpr double block = 0.25; // a timed block's tinted fill, the chosen swatch's ring
inline constexpr double hoveredBlock = 0.26; // an all-day or imported block under the pointer
inline constexpr double inactiveDot = 0.28; // the step dots not reached
inline constexpr double softEdge = 0.3; // the edge of a check box, a swatch or a block, a line of the grid
inline constexpr double hoveredTimedBlock = 0.33; // a timed block under the pointer
inline constexpr double tintedEdge = 0.35; // the edge of a tinted chip, card or ring, a month cell's line
inline constexpr double scrim = 0.35; // the dimmer over the window behind a sheet, an avatar's shadow
inline constexpr double veil = 0.4; // the veil over an imported block, and its edge; a day done
// A button that can't act, a hovered check box's edge, a day's line, the week's accent mark.
inline constexpr double muted = 0.45;
inline constexpr double raised = 0.5; // a card raised over the grove, a board card's divider
inline constexpr double mark = 0.55; // an accent mark: a busy day, a chart's bar, a day's ring, the chosen card's edge
inline constexpr double divider = 0.6; // a divider inside a quadrant, the tray field's edge while it has the keys
inline constexpr double activeEdge = 0.65; // the quick-add bar's edge while it has the keys
inline constexpr double focusedEdge = 0.7; // the accent edge of a field that has the keys
inline constexpr double strong = 0.7; // a drop target's edge, the chosen swatch's ring, an overdue heading
// The accent edge of a selected or dragged row or card, or of a drop target.
inline constexpr double selectedEdge = 0.85;
inline constexpr double nearlyOpaque = 0.85; // a symbol or label laid over a picture
inline constexpr double softText = 0.9; // text on an accent, a shade short of solid
} // namespace Opacity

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
