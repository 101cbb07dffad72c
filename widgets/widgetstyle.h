#pragma once

#include "core/support/theme/themetokens.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The colours, text sizes and spacing every widget draws with, light or dark. The desktop's
// palette picks the appearance unless it is set.
class WidgetStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The program makes the style.")
    Q_PROPERTY(bool dark READ isDark NOTIFY changed)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY changed)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)
    Q_PROPERTY(QColor secondaryTextColor READ secondaryTextColor NOTIFY changed)
    Q_PROPERTY(QColor separatorColor READ separatorColor NOTIFY changed)
    Q_PROPERTY(QColor redColor READ redColor NOTIFY changed)
    Q_PROPERTY(QColor greenColor READ greenColor NOTIFY changed)
    Q_PROPERTY(QColor orangeColor READ orangeColor NOTIFY changed)
    Q_PROPERTY(QColor focusColor READ focusColor NOTIFY changed)
    /// Pixel sizes of the text styles, from the largest to the smallest.
    Q_PROPERTY(int titleSize MEMBER m_titleSize CONSTANT)
    Q_PROPERTY(int title2Size MEMBER m_title2Size CONSTANT)
    Q_PROPERTY(int title3Size MEMBER m_title3Size CONSTANT)
    Q_PROPERTY(int headlineSize MEMBER m_headlineSize CONSTANT)
    Q_PROPERTY(int subheadlineSize MEMBER m_subheadlineSize CONSTANT)
    Q_PROPERTY(int captionSize MEMBER m_captionSize CONSTANT)
    Q_PROPERTY(int caption2Size MEMBER m_caption2Size CONSTANT)
    Q_PROPERTY(int smallSize MEMBER m_smallSize CONSTANT)
    /// Pixels of the application's spacing scale and corner radii (see ThemeTokens).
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
    Q_PROPERTY(int radiusXs READ radiusXs CONSTANT)
    Q_PROPERTY(int radiusSm READ radiusSm CONSTANT)
    Q_PROPERTY(int radiusMd READ radiusMd CONSTANT)
    Q_PROPERTY(int radiusLg READ radiusLg CONSTANT)
    Q_PROPERTY(int radiusXl READ radiusXl CONSTANT)
    Q_PROPERTY(int radius2xl READ radius2xl CONSTANT)
    Q_PROPERTY(int radius3xl READ radius3xl CONSTANT)
    Q_PROPERTY(QString symbolFontFamily READ symbolFontFamily CONSTANT)
public:
    explicit WidgetStyle(QObject *parent = nullptr);

    [[nodiscard]] bool isDark() const { return m_dark; }
    // Stops following the desktop's palette.
    void setDark(bool dark);
    // Follows the desktop's palette again.
    void followDesktop();

    [[nodiscard]] QColor backgroundColor() const;
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] QColor secondaryTextColor() const;
    [[nodiscard]] QColor separatorColor() const;
    [[nodiscard]] QColor redColor() const;
    [[nodiscard]] QColor greenColor() const;
    [[nodiscard]] QColor orangeColor() const;
    [[nodiscard]] QColor focusColor() const;
    [[nodiscard]] static QString symbolFontFamily();
    [[nodiscard]] static int spacing2xs() { return ThemeTokens::Spacing::xxs; }
    [[nodiscard]] static int spacingXs() { return ThemeTokens::Spacing::xs; }
    [[nodiscard]] static int spacingSm() { return ThemeTokens::Spacing::sm; }
    [[nodiscard]] static int spacingMd() { return ThemeTokens::Spacing::md; }
    [[nodiscard]] static int spacingLg() { return ThemeTokens::Spacing::lg; }
    [[nodiscard]] static int spacingXl() { return ThemeTokens::Spacing::xl; }
    [[nodiscard]] static int spacing2xl() { return ThemeTokens::Spacing::xl2; }
    [[nodiscard]] static int spacing3xl() { return ThemeTokens::Spacing::xl3; }
    [[nodiscard]] static int spacing4xl() { return ThemeTokens::Spacing::xl4; }
    [[nodiscard]] static int spacing5xl() { return ThemeTokens::Spacing::xl5; }
    [[nodiscard]] static int spacing6xl() { return ThemeTokens::Spacing::xl6; }
    [[nodiscard]] static int radiusXs() { return ThemeTokens::Radius::xs; }
    [[nodiscard]] static int radiusSm() { return ThemeTokens::Radius::sm; }
    [[nodiscard]] static int radiusMd() { return ThemeTokens::Radius::md; }
    [[nodiscard]] static int radiusLg() { return ThemeTokens::Radius::lg; }
    [[nodiscard]] static int radiusXl() { return ThemeTokens::Radius::xl; }
    [[nodiscard]] static int radius2xl() { return ThemeTokens::Radius::xl2; }
    [[nodiscard]] static int radius3xl() { return ThemeTokens::Radius::xl3; }

    // The glyph of a system symbol name in the symbol font; unknown names get a neutral square.
    Q_INVOKABLE [[nodiscard]] QString glyph(const QString &symbolName) const;

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyDark(bool dark);
    [[nodiscard]] QColor pick(QRgb light, QRgb dark) const;

    bool m_dark = false;
    bool m_followsDesktop = true;
    int m_titleSize = 22;
    int m_title2Size = 17;
    int m_title3Size = 15;
    int m_headlineSize = 13;
    int m_subheadlineSize = 11;
    int m_captionSize = 10;
    int m_caption2Size = 10;
    int m_smallSize = 9;
};
