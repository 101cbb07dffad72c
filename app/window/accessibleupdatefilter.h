#pragma once

class QAccessibleEvent;
class QObject;

// Keeps what a screen reader is told to the items it can reach. Qt 6.4 tells the reader about
// an item that has left every window, and a control that is asked about itself while it is being
// destroyed calls a function of the class it no longer is and overwrites memory: a control inside
// a hidden or disabled page (a closed dialog's buttons, a tab its loader let go) turns shown and
// enabled as its destructor takes it out of the page, and the reader's bridge asks for its role.
// No reader reaches an item outside a window, so news of one is dropped; the rest goes on.
namespace AccessibleUpdateFilter {
// From now on, for every window; installing again does nothing.
void install();
// Whether the event goes on to the screen reader.
[[nodiscard]] bool passes(const QAccessibleEvent &event);
// The object the reader was last told has the keys, while it lives; null once forgotten.
[[nodiscard]] const QObject *lastFocus();
// Forgets it, when the keys leave the windows.
void forgetFocus();
} // namespace AccessibleUpdateFilter
