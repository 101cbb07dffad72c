/*
 * Gives the widget views their colours in a light or a dark set, chosen by one flag. The flag
 * follows the application palette through an event filter on the application until setDark fixes
 * it, and followDesktop lets it go again. A change of the flag emits the one signal that all the
 * colour properties share, so bindings read them anew.
 */
#include "widgets/widgetstyle.h"

#include "core/support/theme/statuspalette.h"
#include "core/support/theme/symbolcatalog.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>

namespace {
bool desktopIsDark()
{
    // A window background darker than the middle of the 0 to 255 lightness range counts as dark.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}
} // namespace

WidgetStyle::WidgetStyle(QObject *parent)
    : ThemeScale(parent)
    , m_dark(desktopIsDark())
{
    // Static, so the symbol font is registered once per process however many styles are made.
    static const bool fontLoaded = QFontDatabase::addApplicationFont(SymbolCatalog::fontFile.toString()) >= 0;
    Q_UNUSED(fontLoaded)
    qApp->installEventFilter(this);
}

void WidgetStyle::setDark(bool dark)
{
    // Cleared even when the appearance stays the same, so a later palette change no longer
    // overrides the choice.
    m_followsDesktop = false;
    applyDark(dark);
}

void WidgetStyle::followDesktop()
{
    m_followsDesktop = true;
    applyDark(desktopIsDark());
}

bool WidgetStyle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && m_followsDesktop)
        applyDark(desktopIsDark());
    return QObject::eventFilter(watched, event);
}

void WidgetStyle::applyDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    Q_EMIT changed();
}

QColor WidgetStyle::pick(QRgb light, QRgb dark) const
{
    // fromRgba keeps the alpha byte, which the separator colours need to be see-through.
    return QColor::fromRgba(m_dark ? dark : light);
}

QColor WidgetStyle::backgroundColor() const
{
    return pick(0xFFFFFFFF, 0xFF2A2A2C);
}

QColor WidgetStyle::textColor() const
{
    return pick(0xFF1C1C1E, 0xFFF2F2F7);
}

QColor WidgetStyle::secondaryTextColor() const
{
    return pick(0xFF86868B, 0xFF98989F);
}

QColor WidgetStyle::separatorColor() const
{
    return pick(0x4A3C3C43, 0x99545458);
}

QColor WidgetStyle::redColor()
{
    return StatusPalette::destructive();
}

QColor WidgetStyle::greenColor() const
{
    return StatusPalette::success(m_dark);
}

QColor WidgetStyle::orangeColor() const
{
    return StatusPalette::warning(m_dark);
}

QColor WidgetStyle::focusColor() const
{
    return pick(0xFF0A84FF, 0xFF409CFF);
}

QString WidgetStyle::symbolFontFamily()
{
    return SymbolCatalog::fontFamily.toString();
}

QString WidgetStyle::glyph(const QString &symbolName) const
{
    return SymbolCatalog::glyph(symbolName);
}
