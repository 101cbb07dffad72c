/*
 * Puts the application in the system tray with a menu, an icon and a tooltip. Clicks and menu
 * entries only emit signals, leaving the action to whoever is connected. The label drives tooltip
 * and icon text, while a new accent colour redraws the icon alone.
 */
#include "app/window/trayicon.h"

#include "app/theme/logoicon.h"
#include "core/support/theme/thememanager.h"

using namespace Qt::StringLiterals;

namespace {
// As the platform's own choice, one for the process.
std::optional<TrayIcon::Kind> &kindOfRun()
{
    // Empty until the first TrayIcon is constructed.
    static std::optional<TrayIcon::Kind> kind;
    return kind;
}
} // namespace

TrayIcon::TrayIcon(ThemeManager &theme, const FocusEngine &focusEngine, Kind present, QObject *parent)
    : QObject(parent)
    , m_theme(theme)
    , m_label(focusEngine)
{
    // The first icon's kind holds for the process; later ones don't replace it.
    if (!kindOfRun())
        kindOfRun() = present;
    m_menu.addAction(tr("Open Quorvale"), this, &TrayIcon::openRequested);
    m_menu.addAction(tr("New Task"), this, &TrayIcon::quickAddRequested);
    m_menu.addSeparator();
    m_menu.addAction(tr("Quit Quorvale"), this, &TrayIcon::quitRequested);
    // The tray icon doesn't take ownership of the menu, which is therefore a member.
    m_icon.setContextMenu(&m_menu);
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            Q_EMIT panelRequested();
        else if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::MiddleClick)
            Q_EMIT openRequested();
    });
    connect(&m_label, &TrayLabel::changed, this, &TrayIcon::updateFromLabel);
    updateToolTip();
    connect(&theme, &ThemeManager::accentIDChanged, this, &TrayIcon::updateIcon);
    // Set before updateIcon(), which draws from this stored text.
    m_iconText = m_label.minutesText();
    updateIcon();
    m_icon.show();
}

std::optional<TrayIcon::Kind> TrayIcon::platformKind()
{
    return kindOfRun();
}

void TrayIcon::updateFromLabel()
{
    updateToolTip();
    // Drawn anew only when the minutes change, not at every second.
    const QString text = m_label.minutesText();
    if (text == m_iconText)
        return;
    m_iconText = text;
    updateIcon();
}

void TrayIcon::updateIcon()
{
    // No minutes text means the plain logo.
    m_icon.setIcon(m_iconText.isEmpty() ? LogoIcon::icon(m_theme.accentColor())
                                        : LogoIcon::textIcon(m_theme.accentColor(), m_iconText));
}

void TrayIcon::updateToolTip()
{
    const QString toolTip = m_label.isActive() ? m_label.accessibleText() : u"Quorvale"_s;
    // The label can change without altering this text, so an equal tooltip isn't set again.
    if (m_icon.toolTip() != toolTip)
        m_icon.setToolTip(toolTip);
}
