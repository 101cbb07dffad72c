/*
 * Exposes compile-time size constants to the meta-object system, so that code which can only see
 * properties, such as QML, reads the same numbers as C++. Each property names a static getter, and
 * each getter returns one constant from ThemeTokens; no state is held, so instances of the derived
 * classes can't disagree. CONSTANT promises one value for the object's life and there is no notify
 * signal, so a size that has to change at run time doesn't belong here. A new size needs its
 * token, its property line and its getter together. WritablePropertyCopy::copyChanged passes these
 * properties over in a derived class, as they lie below its property offset and have no setter.
 */
#pragma once

#include "core/support/theme/themetokens.h"

#include <QObject>

// The spacing scale, the corner radii, the fixed symbol sizes and the frame sizes (ThemeTokens'
// Spacing, Radius, SymbolSize and FrameSize) as properties, declared once for the application's
// Theme and the widget program's style, which both derive from it.
class ThemeScale : public QObject {
    Q_OBJECT
    Q_PROPERTY(int spacing2xs READ spacing2xs CONSTANT)
    Q_PROPERTY(int spacingXs READ spacingXs CONSTANT)
    Q_PROPERTY(int spacingSm READ spacingSm CONSTANT)
    Q_PROPERTY(int spacingMd READ spacingMd CONSTANT)
    Q_PROPERTY(int spacingLg READ spacingLg CONSTANT)
    Q_PROPERTY(int spacingXl READ spacingXl CONSTANT)
    Q_PROPERTY(int spacing2xl READ spacing2xl CONSTANT)
    Q_PROPERTY(int spacing3xl READ spacing3xl CONSTANT)
    Q_PROPERTY(int spacing4xl READ spacing4xl CONSTANT)
    Q_PROPERTY(int spacing5xl READ spacing5xl CONSTANT)
    Q_PROPERTY(int spacing6xl READ spacing6xl CONSTANT)
    Q_PROPERTY(int spacing7xl READ spacing7xl CONSTANT)
    Q_PROPERTY(int spacing8xl READ spacing8xl CONSTANT)
    Q_PROPERTY(int radiusXs READ radiusXs CONSTANT)
    Q_PROPERTY(int radiusSm READ radiusSm CONSTANT)
    Q_PROPERTY(int radiusMd READ radiusMd CONSTANT)
    Q_PROPERTY(int radiusLg READ radiusLg CONSTANT)
    Q_PROPERTY(int radiusXl READ radiusXl CONSTANT)
    Q_PROPERTY(int radius2xl READ radius2xl CONSTANT)
    Q_PROPERTY(int radius3xl READ radius3xl CONSTANT)
    Q_PROPERTY(int symbol2xs READ symbol2xs CONSTANT)
    Q_PROPERTY(int symbolXs READ symbolXs CONSTANT)
    Q_PROPERTY(int symbolSm READ symbolSm CONSTANT)
    Q_PROPERTY(int symbolMd READ symbolMd CONSTANT)
    Q_PROPERTY(int symbolLg READ symbolLg CONSTANT)
    Q_PROPERTY(int symbolXl READ symbolXl CONSTANT)
    Q_PROPERTY(int symbol2xl READ symbol2xl CONSTANT)
    Q_PROPERTY(int symbol3xl READ symbol3xl CONSTANT)
    Q_PROPERTY(int symbol4xl READ symbol4xl CONSTANT)
    Q_PROPERTY(int frameChipDot READ frameChipDot CONSTANT)
    Q_PROPERTY(int frameDot READ frameDot CONSTANT)
    Q_PROPERTY(int frameColourDot READ frameColourDot CONSTANT)
    Q_PROPERTY(int frameSwatch READ frameSwatch CONSTANT)
    Q_PROPERTY(int frameCheck READ frameCheck CONSTANT)
    Q_PROPERTY(int frameRowButton READ frameRowButton CONSTANT)
    Q_PROPERTY(int frameFieldButton READ frameFieldButton CONSTANT)
    Q_PROPERTY(int frameSmallButton READ frameSmallButton CONSTANT)
    Q_PROPERTY(int frameIconButton READ frameIconButton CONSTANT)
    Q_PROPERTY(int frameRoundButton READ frameRoundButton CONSTANT)
    Q_PROPERTY(int frameTile READ frameTile CONSTANT)
    Q_PROPERTY(int frameBadge READ frameBadge CONSTANT)
public:
    using QObject::QObject;

    // A C++ name can't begin with a digit, so the token is xxs while the property, with its prefix
    // in front, can say 2xs. Being static, the getter also works without an object.
    [[nodiscard]] static int spacing2xs() { return ThemeTokens::Spacing::xxs; }
    [[nodiscard]] static int spacingXs() { return ThemeTokens::Spacing::xs; }
    [[nodiscard]] static int spacingSm() { return ThemeTokens::Spacing::sm; }
    [[nodiscard]] static int spacingMd() { return ThemeTokens::Spacing::md; }
    [[nodiscard]] static int spacingLg() { return ThemeTokens::Spacing::lg; }
    [[nodiscard]] static int spacingXl() { return ThemeTokens::Spacing::xl; }
    // From here on the digit changes sides: spacing2xl reads xl2, which is 14, and spacing8xl
    // reads xl8, which is 32.
    [[nodiscard]] static int spacing2xl() { return ThemeTokens::Spacing::xl2; }
    [[nodiscard]] static int spacing3xl() { return ThemeTokens::Spacing::xl3; }
    [[nodiscard]] static int spacing4xl() { return ThemeTokens::Spacing::xl4; }
    [[nodiscard]] static int spacing5xl() { return ThemeTokens::Spacing::xl5; }
    // The steps widen here: up to spacing5xl each adds 2 px, then 20 is followed by 24, 28 and 32.
    [[nodiscard]] static int spacing6xl() { return ThemeTokens::Spacing::xl6; }
    [[nodiscard]] static int spacing7xl() { return ThemeTokens::Spacing::xl7; }
    [[nodiscard]] static int spacing8xl() { return ThemeTokens::Spacing::xl8; }
    // A suffix ranks a size only within its own group: Md is 8 for spacing, 6 for a radius and 14
    // for a symbol, so the groups can't stand in for each other.
    [[nodiscard]] static int radiusXs() { return ThemeTokens::Radius::xs; }
    [[nodiscard]] static int radiusSm() { return ThemeTokens::Radius::sm; }
    [[nodiscard]] static int radiusMd() { return ThemeTokens::Radius::md; }
    [[nodiscard]] static int radiusLg() { return ThemeTokens::Radius::lg; }
    [[nodiscard]] static int radiusXl() { return ThemeTokens::Radius::xl; }
    [[nodiscard]] static int radius2xl() { return ThemeTokens::Radius::xl2; }
    [[nodiscard]] static int radius3xl() { return ThemeTokens::Radius::xl3; }
    [[nodiscard]] static int symbol2xs() { return ThemeTokens::SymbolSize::xxs; }
    [[nodiscard]] static int symbolXs() { return ThemeTokens::SymbolSize::xs; }
    [[nodiscard]] static int symbolSm() { return ThemeTokens::SymbolSize::sm; }
    [[nodiscard]] static int symbolMd() { return ThemeTokens::SymbolSize::md; }
    [[nodiscard]] static int symbolLg() { return ThemeTokens::SymbolSize::lg; }
    [[nodiscard]] static int symbolXl() { return ThemeTokens::SymbolSize::xl; }
    // The even 2 px steps end at symbolXl: 18 is followed by 24, 28 and 40.
    [[nodiscard]] static int symbol2xl() { return ThemeTokens::SymbolSize::xl2; }
    [[nodiscard]] static int symbol3xl() { return ThemeTokens::SymbolSize::xl3; }
    // At 40 px this is larger than the largest frame here, frameBadge at 38, so it fits inside
    // none of them.
    [[nodiscard]] static int symbol4xl() { return ThemeTokens::SymbolSize::xl4; }
    [[nodiscard]] static int frameChipDot() { return ThemeTokens::FrameSize::chipDot; }
    // An odd size, like frameColourDot's 9: centred in an even height it lands on a half pixel,
    // for example (16 - 7) / 2 = 4.5.
    [[nodiscard]] static int frameDot() { return ThemeTokens::FrameSize::dot; }
    [[nodiscard]] static int frameColourDot() { return ThemeTokens::FrameSize::colourDot; }
    [[nodiscard]] static int frameSwatch() { return ThemeTokens::FrameSize::swatch; }
    // A symbolSm mark of 12 px centred in this 16 px box leaves 2 px on each side; raising one
    // without the other changes that margin.
    [[nodiscard]] static int frameCheck() { return ThemeTokens::FrameSize::check; }
    [[nodiscard]] static int frameRowButton() { return ThemeTokens::FrameSize::rowButton; }
    [[nodiscard]] static int frameFieldButton() { return ThemeTokens::FrameSize::fieldButton; }
    [[nodiscard]] static int frameSmallButton() { return ThemeTokens::FrameSize::smallButton; }
    // With a symbolMd symbol of 14 px, the 26 px frame leaves 6 px on each side.
    [[nodiscard]] static int frameIconButton() { return ThemeTokens::FrameSize::iconButton; }
    [[nodiscard]] static int frameRoundButton() { return ThemeTokens::FrameSize::roundButton; }
    [[nodiscard]] static int frameTile() { return ThemeTokens::FrameSize::tile; }
    [[nodiscard]] static int frameBadge() { return ThemeTokens::FrameSize::badge; }
};
