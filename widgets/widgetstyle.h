#pragma once

#include "core/support/theme/themescale.h"
#include "core/support/theme/themetokens.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The colours, text sizes and spacing every widget draws with, light or dark. The desktop's
// palette picks the appearance unless it is set.
class WidgetStyle : public ThemeScale {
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
    /// Pixel sizes of the application's type roles that the widgets use (see ThemeTokens::TypeSize);
    /// a widget keeps them at every text size, as the desktop draws it.
    Q_PROPERTY(int tinySize READ tinySize CONSTANT)
    Q_PROPERTY(int captionSize READ captionSize CONSTANT)
    Q_PROPERTY(int footnoteSize READ footnoteSize CONSTANT)
    Q_PROPERTY(int subheadlineSize READ subheadlineSize CONSTANT)
    Q_PROPERTY(int bodySize READ bodySize CONSTANT)
    Q_PROPERTY(int headlineSize READ headlineSize CONSTANT)
    Q_PROPERTY(int title2Size READ title2Size CONSTANT)
    Q_PROPERTY(int pageTitleSize READ pageTitleSize CONSTANT)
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
    // The status colours are the application's.
    [[nodiscard]] static QColor redColor();
    [[nodiscard]] QColor greenColor() const;
    [[nodiscard]] QColor orangeColor() const;
    [[nodiscard]] QColor focusColor() const;
    [[nodiscard]] static QString symbolFontFamily();
    [[nodiscard]] static int tinySize() { return ThemeTokens::TypeSize::tiny; }
    [[nodiscard]] static int captionSize() { return ThemeTokens::TypeSize::caption; }
    [[nodiscard]] static int footnoteSize() { return ThemeTokens::TypeSize::footnote; }
    [[nodiscard]] static int subheadlineSize() { return ThemeTokens::TypeSize::subheadline; }
    [[nodiscard]] static int bodySize() { return ThemeTokens::TypeSize::body; }
    [[nodiscard]] static int headlineSize() { return ThemeTokens::TypeSize::headline; }
    [[nodiscard]] static int title2Size() { return ThemeTokens::TypeSize::title2; }
    [[nodiscard]] static int pageTitleSize() { return ThemeTokens::TypeSize::pageTitle; }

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
};
