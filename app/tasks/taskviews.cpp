/*
 * Builds the controllers on one shared set of services, so they all work on the same store;
 * m_capture also gets m_dateDetector, which is declared first and therefore already built.
 */
#include "app/tasks/taskviews.h"

TaskViews::TaskViews(ModelContext &context, TaskIndex &index, AppState &appState, SettingsStore &settings,
                     ThemeManager &theme, TimerSource &timers, QObject *parent)
    : QObject(parent)
    , m_list(context, index, appState, settings, theme)
    , m_quickAdd(context, index, appState, settings, theme, timers)
    , m_rows(context, appState, settings, index)
    , m_recovery(context, settings)
    , m_templates(context, index, appState)
    , m_filterEditor(context, appState, theme)
    , m_filterMenu(context, appState)
    , m_capture(context, index, settings, m_dateDetector)
    , m_trayQuickAdd(context, index, settings, timers)
{
}
