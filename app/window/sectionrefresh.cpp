/*
 * Runs a piece of work at once while its section is shown, and otherwise remembers one pending
 * request until that section returns.
 */
#include "app/window/sectionrefresh.h"

#include "core/services/shell/appstate.h"

SectionRefresh::SectionRefresh(AppState &state, AppSections::AppSection section, std::function<void()> work,
                               QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_section(section)
    , m_work(std::move(work))
{
    connect(&m_state, &AppState::sectionChanged, this, &SectionRefresh::onSectionChanged);
}

void SectionRefresh::request()
{
    if (m_state.section() != m_section) {
        m_pending = true;
        return;
    }
    // Cleared before the work runs, so a request made while hidden is used up once.
    m_pending = false;
    m_work();
}

void SectionRefresh::onSectionChanged()
{
    if (m_pending)
        request();
}
