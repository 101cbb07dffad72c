#include "app/window/syncstatusdotcontroller.h"

#include "app/window/syncstatustext.h"
#include "core/services/sync/syncengine.h"
#include "core/support/theme/thememanager.h"

SyncStatusDotController::SyncStatusDotController(SyncEngine &engine, ThemeManager &theme, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_theme(theme)
{
    connect(&engine, &SyncEngine::statusChanged, this, &SyncStatusDotController::changed);
    connect(&engine, &SyncEngine::pendingCountChanged, this, &SyncStatusDotController::changed);
    connect(&engine, &SyncEngine::lastSyncAtChanged, this, &SyncStatusDotController::changed);
    connect(&theme, &ThemeManager::accentIDChanged, this, &SyncStatusDotController::changed);
    connect(&theme, &ThemeManager::paletteChanged, this, &SyncStatusDotController::changed);
}

QColor SyncStatusDotController::color() const
{
    switch (m_engine.status().kind()) {
    case SyncStatus::Kind::Disabled:
        return ThemeManager::withAlpha(m_theme.secondaryTextColor(), 0.35);
    case SyncStatus::Kind::Offline:
        return QColor(0xFF, 0x95, 0x00);
    case SyncStatus::Kind::Idle:
        return QColor(0x34, 0xC7, 0x59);
    case SyncStatus::Kind::Syncing:
        return m_theme.accentColor();
    case SyncStatus::Kind::Error:
        return QColor(0xFF, 0x3B, 0x30);
    }
    return {};
}

QString SyncStatusDotController::helpText() const
{
    return SyncStatusText::helpText(m_engine.status(), m_engine.pendingCount(), m_engine.lastSyncAt());
}

QString SyncStatusDotController::accessibleLabel() const
{
    return SyncStatusText::accessibleLabel(m_engine.status());
}
