/*
 * Builds a complete QPalette from the theme's colours and installs it for the whole application,
 * at construction and again after each palette or accent change. apply() starts from a fresh
 * palette, so no colour of an earlier theme lingers, and its later setColor calls refine what the
 * earlier ones set.
 */
#include "app/theme/applicationpalette.h"

#include "core/support/theme/thememanager.h"

#include <QGuiApplication>
#include <QPalette>

ApplicationPalette::ApplicationPalette(const ThemeManager &theme, QObject *parent)
    : QObject(parent)
    , m_theme(theme)
{
    connect(&theme, &ThemeManager::paletteChanged, this, &ApplicationPalette::apply);
    connect(&theme, &ThemeManager::accentIDChanged, this, &ApplicationPalette::apply);
    apply();
}

void ApplicationPalette::apply()
{
    // The two-colour constructor derives the bevel shades (light, mid, dark, shadow) the style uses.
    QPalette palette(m_theme.raisedColor(), m_theme.windowColor());
    const QColor text = m_theme.textColor();
    for (const QPalette::ColorRole role :
         { QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText, QPalette::BrightText })
        palette.setColor(role, text);
    palette.setColor(QPalette::Base, m_theme.raisedColor());
    palette.setColor(QPalette::AlternateBase, m_theme.railColor());
    palette.setColor(QPalette::ToolTipBase, m_theme.raisedColor());
    palette.setColor(QPalette::Highlight, m_theme.accentColor());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, m_theme.accentColor());
    palette.setColor(QPalette::PlaceholderText, m_theme.secondaryTextColor());
    // Replaces the mid shade that the constructor derived from the button colour.
    palette.setColor(QPalette::Mid, m_theme.separatorColor());
    // The first loop set these roles in every colour group, the disabled one included, so the
    // disabled shade has to be written after it.
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, m_theme.secondaryTextColor());
    QGuiApplication::setPalette(palette);
}
