#include "app/tasks/taskviews.h"

TaskViews::TaskViews(ModelContext &context, AppState &appState, SettingsStore &settings, ThemeManager &theme,
                     QObject *parent)
    : QObject(parent)
    , m_list(context, appState, settings, theme)
    , m_quickAdd(context, appState, settings, theme)
    , m_rows(context, appState, settings, m_list)
    , m_recovery(context, settings)
    , m_templates(context, appState)
    , m_filterEditor(context, appState, theme)
    , m_filterMenu(context, appState)
    , m_capture(context, settings, m_dateDetector)
    , m_menuBarQuickAdd(context, settings)
{
}
