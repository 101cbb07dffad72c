/*
 * Turns the sync engine's status and the theme's colours into what the dot shows. Nothing is
 * cached: each getter reads the engine or theme when called, and any relevant change in either is
 * passed on as the one changed signal, which makes bindings read again.
 */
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
    // The queued count and the last sync time appear only in the tooltip, yet they share the
    // signal.
    connect(&engine, &SyncEngine::pendingCountChanged, this, &SyncStatusDotController::changed);
    connect(&engine, &SyncEngine::lastSyncAtChanged, this, &SyncStatusDotController::changed);
    // The accent is the dot's colour while syncing.
    connect(&theme, &ThemeManager::accentIDChanged, this, &SyncStatusDotController::changed);
    // The palette changes with light and dark, which the dot's warning and success colours follow.
    connect(&theme, &ThemeManager::paletteChanged, this, &SyncStatusDotController::changed);
}

QColor SyncStatusDotController::color() const
{
    switch (m_engine.status().kind()) {
    case SyncStatus::Kind::Disabled:
        return ThemeManager::withAlpha(m_theme.secondaryTextColor(), 0.35);
    case SyncStatus::Kind::Offline:
        return m_theme.warningColor();
    case SyncStatus::Kind::Idle:
        return m_theme.successColor();
    case SyncStatus::Kind::Syncing:
        return m_theme.accentColor();
    case SyncStatus::Kind::Error:
        return ThemeManager::destructiveColor();
    }
    // Reached only by a kind not listed above, and gives an invalid QColor.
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
