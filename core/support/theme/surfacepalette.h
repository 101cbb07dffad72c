#pragma once

#include <QColor>
#include <QString>

// The colours of the window's surfaces for one surface theme in light or dark mode. Unknown
// theme ids draw as "classic".
struct SurfacePalette {
    QColor window;
    QColor rail;
    QColor raised;
    QColor text;
    QColor secondaryText;
    QColor separator;

    [[nodiscard]] static SurfacePalette forTheme(const QString &themeID, bool dark);
    friend bool operator==(const SurfacePalette &, const SurfacePalette &) = default;
};
