/*
 * Builds the four tab controllers around one shared navigation object and decides which tabs are
 * offered and which is selected. The selection has no member of its own: it lives in the user
 * defaults, so choosing a tab only writes there, and the change comes back through the defaults'
 * signal as tabsChanged.
 */
#include "app/tray/traypanelcontroller.h"

#include "app/menuchoice.h"
#include "core/services/shell/settingsstore.h"
#include "platform/userdefaults.h"

using namespace Qt::StringLiterals;

namespace {
struct TrayTab {
    QStringView raw;
    const char *title;
    QStringView symbol;
};

// The order here is the order of the tab bar and of moveSelection(). The titles are only marked
// for translation; tabs() translates them with tr(), so the context named here must stay the class
// name.
constexpr TrayTab trayTabs[] = {
    { u"tasks", QT_TRANSLATE_NOOP("TrayPanelController", "Tasks"), u"checkmark.circle" },
    { u"calendar", QT_TRANSLATE_NOOP("TrayPanelController", "Calendar"), u"calendar" },
    { u"habits", QT_TRANSLATE_NOOP("TrayPanelController", "Habits"), u"leaf" },
    { u"focus", QT_TRANSLATE_NOOP("TrayPanelController", "Focus"), u"timer" },
};
} // namespace

// The navigation member is declared before the tab controllers in the class, so it is already
// built when they are handed a reference to it.
TrayPanelController::TrayPanelController(const Collaborators &collaborators, TrayNavigation::OpenWindow openMainWindow,
                                         QObject *parent)
    : QObject(parent)
    , m_settings(collaborators.settings)
    , m_defaults(collaborators.defaults)
    , m_navigation(collaborators.appState, std::move(openMainWindow))
    , m_tasks({ collaborators.context, collaborators.appState, collaborators.settings, collaborators.theme,
                collaborators.defaults, collaborators.taskIndex },
              m_navigation)
    , m_calendar(collaborators.context, collaborators.appState, collaborators.settings, collaborators.theme,
                 m_navigation)
    , m_habits(collaborators.context, collaborators.settings, collaborators.theme, m_navigation)
    , m_focus(collaborators.context, collaborators.focusEngine, collaborators.theme, m_navigation, collaborators.timers)
{
    // Turning habits off can change the selection as well as the tabs, since a stored "habits"
    // then reads as "tasks".
    connect(&m_settings, &SettingsStore::habitsEnabledChanged, this, &TrayPanelController::tabsChanged);
    connect(&m_defaults, &UserDefaults::valueChanged, this, [this](const QString &key) {
        if (key == tabKey)
            Q_EMIT tabsChanged();
    });
}

QStringList TrayPanelController::visibleTabs() const
{
    QStringList visible;
    for (const TrayTab &tab : trayTabs) {
        if (tab.raw != u"habits" || m_settings.habitsEnabled())
            visible.append(tab.raw.toString());
    }
    return visible;
}

QString TrayPanelController::selection() const
{
    // With nothing stored this is an empty string, which matches no tab and so gives "tasks".
    const QString stored = m_defaults.value(tabKey.toString()).value_or(QVariant()).toString();
    return visibleTabs().contains(stored) ? stored : u"tasks"_s;
}

QVariantList TrayPanelController::tabs() const
{
    const QString selected = selection();
    const QStringList visible = visibleTabs();
    QList<MenuChoice> choices;
    for (const TrayTab &tab : trayTabs) {
        if (!visible.contains(tab.raw))
            continue;
        const QString title = tr(tab.title);
        choices.append(MenuChoice(title, tab.raw.toString())
                           .withSymbol(tab.symbol.toString())
                           .withToolTip(title)
                           .withAccessibleName(title)
                           .markedCurrent(tab.raw == selected));
    }
    return MenuChoice::list(choices);
}

void TrayPanelController::chooseTab(const QString &tab)
{
    if (visibleTabs().contains(tab))
        m_defaults.setValue(tabKey.toString(), tab);
}

void TrayPanelController::moveSelection(int step)
{
    const QStringList visible = visibleTabs();
    const auto count = visible.size();
    // The second modulo keeps a negative step in range: with four tabs, going back from index 0
    // gives (-1 % 4 + 4) % 4 = 3. The count is never zero and the selection is always found,
    // because "tasks" can't be hidden.
    const auto next = ((visible.indexOf(selection()) + step) % count + count) % count;
    chooseTab(visible.at(next));
}

void TrayPanelController::setActive(bool active)
{
    m_tasks.setActive(active);
    m_calendar.setActive(active);
    m_habits.setActive(active);
    m_focus.setActive(active);
}
