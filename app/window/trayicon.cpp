#include "app/window/trayicon.h"

#include "app/theme/logoicon.h"
#include "core/support/theme/thememanager.h"

using namespace Qt::StringLiterals;

TrayIcon::TrayIcon(ThemeManager &theme, QObject *parent)
    : QObject(parent)
    , m_theme(theme)
{
    m_menu.addAction(tr("Open Quorvale"), this, &TrayIcon::openRequested);
    m_menu.addAction(tr("New Task"), this, &TrayIcon::quickAddRequested);
    m_menu.addSeparator();
    m_menu.addAction(tr("Quit Quorvale"), this, &TrayIcon::quitRequested);
    m_icon.setContextMenu(&m_menu);
    m_icon.setToolTip(u"Quorvale"_s);
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            Q_EMIT openRequested();
    });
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
