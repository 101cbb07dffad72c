#pragma once

// The controls' style of every window: Fusion, which draws with the application palette, in
// light and dark alike. It must be chosen before the first view loads; later calls do nothing.
namespace ApplicationStyle {
void apply();
} // namespace ApplicationStyle
