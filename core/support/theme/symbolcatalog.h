#pragma once

#include <QString>
#include <QStringView>
#include <span>

// Maps the system symbol names the application uses (in its views and as icons stored in
// lists, filters, templates and habits) to glyphs of the Material Design icons font.
namespace SymbolCatalog {
struct Entry {
    QStringView name;
    char32_t codePoint;
    // The glyph's own name in the font, for whoever reviews the table.
    QStringView glyphName;
};

// Every known symbol, ordered by name.
[[nodiscard]] std::span<const Entry> entries();
// The glyph of a symbol; an unknown or empty name gets the neutral glyph.
[[nodiscard]] char32_t codePoint(QStringView name);
[[nodiscard]] QString glyph(QStringView name);
[[nodiscard]] bool contains(QStringView name);
inline constexpr char32_t neutralCodePoint = 0xe3c6; // crop_square, an empty rounded square
// The font file and the family name it registers.
inline constexpr QStringView fontFile =
    u"/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
inline constexpr QStringView fontFamily = u"Material Icons";
} // namespace SymbolCatalog
