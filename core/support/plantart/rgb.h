#pragma once

#include <QColor>
#include <QStringView>

// An sRGB colour of three components in 0...1, with the colour arithmetic the plant drawings use.
struct RGB {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;

    constexpr RGB() = default;
    constexpr RGB(double red, double green, double blue)
        : r(red)
        , g(green)
        , b(blue)
    {
    }
    // Reads the text as a hexadecimal number the way a string scanner does (leading white space
    // and an optional 0x skipped, stopping at the first other character) and takes its low 24
    // bits; unreadable text gives black.
    explicit RGB(QStringView hex);

    // Each component c becomes c + (1 - c) * amount.
    [[nodiscard]] constexpr RGB lightened(double amount) const
    {
        return { r + (1.0 - r) * amount, g + (1.0 - g) * amount, b + (1.0 - b) * amount };
    }
    // Each component is multiplied by factor.
    [[nodiscard]] constexpr RGB darkened(double factor) const { return { r * factor, g * factor, b * factor }; }
    // Each component c moves towards the other colour's by fraction.
    [[nodiscard]] constexpr RGB mixed(const RGB &toward, double fraction) const
    {
        return { r + (toward.r - r) * fraction, g + (toward.g - g) * fraction, b + (toward.b - b) * fraction };
    }
    [[nodiscard]] QColor toColor(double opacity = 1.0) const;

    friend constexpr bool operator==(const RGB &, const RGB &) = default;
};
