#pragma once

#include <QImage>
#include <array>

// The look of a withered plant: faded, desaturated, its hue turned towards brown and tilted back
// about its bottom centre.
namespace WitheredLook {
inline constexpr double saturation = 0.22;
inline constexpr double hueRotationDegrees = -22.0;
inline constexpr double opacity = 0.65;
// Counter-clockwise on screen, about the bottom centre of the picture.
inline constexpr double tiltDegrees = -8.0;

// The colour matrix of the saturation followed by the hue rotation, rows for red, green, blue,
// applied to sRGB components.
[[nodiscard]] std::array<std::array<double, 3>, 3> colorMatrix();
// Applies the colour matrix and the opacity to every pixel.
void applyColors(QImage &image);
} // namespace WitheredLook
