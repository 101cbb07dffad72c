#pragma once

#include "core/models/appsection.h"

#include <QObject>
#include <functional>

class AppState;

// Work a section's controller does to keep what it shows current. A section stays alive behind
// the one shown once it has been seen, so its work runs at once only while it is shown; what is
// asked for while it is hidden runs once, when the section is shown again.
class SectionRefresh : public QObject {
    Q_OBJECT

public:
    SectionRefresh(AppState &state, AppSections::AppSection section, std::function<void()> work,
                   QObject *parent = nullptr);

    // Runs the work now while the section is shown, else once on its return.
    void request();

private:
    void onSectionChanged();

    AppState &m_state;
    AppSections::AppSection m_section;
    std::function<void()> m_work;
    bool m_pending = false;
};
