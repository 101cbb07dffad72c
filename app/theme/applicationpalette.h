#pragma once

#include <QObject>

class ThemeManager;

// Keeps the application palette in step with the theme, so that every window and the standard
// controls in it (buttons, switches, combo boxes, menus) draw in the theme's colours, light or dark.
class ApplicationPalette : public QObject {
    Q_OBJECT

public:
    explicit ApplicationPalette(const ThemeManager &theme, QObject *parent = nullptr);

private:
    void apply();

    const ThemeManager &m_theme;
};
