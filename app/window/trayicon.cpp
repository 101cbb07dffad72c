#include "app/window/trayicon.h"

#include "app/theme/logoicon.h"
#include "core/support/theme/thememanager.h"

using namespace Qt::StringLiterals;

TrayIcon::TrayIcon(ThemeManager &theme, const FocusEngine &focusEngine, QObject *parent)
    : QObject(parent)
    , m_theme(theme)
    , m_label(focusEngine)
{
    m_menu.addAction(tr("Open Quorvale"), this, &TrayIcon::openRequested);
    m_menu.addAction(tr("New Task"), this, &TrayIcon::quickAddRequested);
    m_menu.addSeparator();
    m_menu.addAction(tr("Quit Quorvale"), this, &TrayIcon::quitRequested);
    m_icon.setContextMenu(&m_menu);
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            Q_EMIT panelRequested();
        else if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::MiddleClick)
            Q_EMIT openRequested();
    });
    connect(&m_label, &MenuBarLabel::changed, this, &TrayIcon::updateToolTip);
    updateToolTip();
    connect(&theme, &ThemeManager::accentIDChanged, this, &TrayIcon::updateIcon);
    updateIcon();
    m_icon.show();
}

bool TrayIcon::isAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::updateIcon()
{
    m_icon.setIcon(LogoIcon::icon(m_theme.accentColor()));
}

void TrayIcon::updateToolTip()
{
    // The tray shows no text beside the icon, so a running session's time is told on hover.
    const QString toolTip = m_label.isActive() ? m_label.accessibleText() : u"Quorvale"_s;
    if (m_icon.toolTip() != toolTip)
        m_icon.setToolTip(toolTip);
}
