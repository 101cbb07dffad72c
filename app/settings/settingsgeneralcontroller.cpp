/*
 * Builds the tab's choice lists from the settings store and writes the picks back. The lists are
 * made afresh on each read, and the store's change signals come back as choicesChanged. The two
 * section switches share one helper, which also moves the window and the start-up choice off a
 * section that was switched off. Opening at login bypasses the store: it goes to the login
 * entries, which may be absent, and is announced from here directly.
 */
#include "app/settings/settingsgeneralcontroller.h"

#include "app/menuchoice.h"
#include "app/window/sectionlistmodel.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "platform/loginentries.h"

using namespace Qt::StringLiterals;

SettingsGeneralController::SettingsGeneralController(AppState &appState, SettingsStore &settings,
                                                     LoginEntries *loginEntries, QObject *parent)
    : QObject(parent)
    , m_appState(appState)
    , m_settings(settings)
    , m_loginEntries(loginEntries)
{
    // The habits and matrix switches belong here because they change which sections
    // startupChoices() lists, not just which one is marked.
    for (auto changed : { &SettingsStore::habitsEnabledChanged, &SettingsStore::matrixEnabledChanged,
                          &SettingsStore::startupSectionChanged, &SettingsStore::startupSmartListChanged,
                          &SettingsStore::quickAddDefaultsToCurrentListChanged, &SettingsStore::firstWeekdayChanged })
        connect(&settings, changed, this, &SettingsGeneralController::choicesChanged);
}

QVariantList SettingsGeneralController::startupChoices() const
{
    QList<MenuChoice> choices;
    // Only sections that are switched on are offered. A stored start-up section that is hidden
    // would leave nothing marked, which setFeature() avoids by changing the stored value when it
    // hides one.
    for (AppSection section :
         SectionListModel::visibleSections(m_settings.matrixEnabled(), m_settings.habitsEnabled())) {
        const QString raw = AppSections::toString(section);
        choices.append(MenuChoice(AppSections::title(section), raw)
                           .withSymbol(AppSections::symbol(section))
                           .markedCurrent(raw == m_settings.startupSection()));
    }
    return MenuChoice::list(choices);
}

QVariantList SettingsGeneralController::smartListChoices() const
{
    const std::pair<QString, QString> lists[] = { { u"smart-today"_s, tr("Today") },
                                                  { u"smart-next7"_s, tr("Next 7 Days") },
                                                  { u"smart-inbox"_s, tr("Inbox") },
                                                  { u"smart-all"_s, tr("All") } };
    QList<MenuChoice> choices;
    for (const auto &[id, label] : lists)
        choices.append(MenuChoice(label, id).markedCurrent(id == m_settings.startupSmartList()));
    return MenuChoice::list(choices);
}

QVariantList SettingsGeneralController::quickAddChoices() const
{
    // The stored setting is a bool, so exactly one of the two choices is marked.
    const bool current = m_settings.quickAddDefaultsToCurrentList();
    return MenuChoice::list({ MenuChoice(tr("Current list"), true).markedCurrent(current),
                              MenuChoice(tr("Inbox"), false).markedCurrent(!current) });
}

QVariantList SettingsGeneralController::weekdayChoices() const
{
    // The numbers are the stored values; any other number, such as 3, leaves no choice marked.
    const std::pair<qint64, QString> days[] = { { 0, tr("System") }, { 1, tr("Sunday") }, { 2, tr("Monday") } };
    QList<MenuChoice> choices;
    for (const auto &[value, label] : days)
        choices.append(MenuChoice(label, value).markedCurrent(value == m_settings.firstWeekday()));
    return MenuChoice::list(choices);
}

bool SettingsGeneralController::opensAtLogin() const
{
    // The entries are asked on each read instead of remembering the requested state, so a failed
    // change shows what is really set. Without login entries the answer is false.
    return m_loginEntries && m_loginEntries->isEnabled();
}

QString SettingsGeneralController::loginSubtitle() const
{
    // The last failure replaces the usual explanation until a later change succeeds and clears it.
    return m_loginProblem.isEmpty() ? tr("Starts in the tray when you log in, so reminders and widgets are there.")
                                    : m_loginProblem;
}

void SettingsGeneralController::setOpensAtLogin(bool opens)
{
    if (!m_loginEntries)
        return;
    // An empty text means success; anything else is the reason, shown by loginSubtitle().
    const QString error = m_loginEntries->setEnabled(opens);
    m_loginProblem = error.isEmpty() ? QString() : tr("Couldn't change what opens at login: %1").arg(error);
    // Emitted after a failure too: the switch has to read the actual state again, and the subtitle
    // has to show the problem.
    Q_EMIT opensAtLoginChanged();
}

void SettingsGeneralController::setHabitsEnabled(bool enabled)
{
    setFeature(&SettingsStore::setHabitsEnabled, AppSection::Habits, enabled);
}

void SettingsGeneralController::setMatrixEnabled(bool enabled)
{
    setFeature(&SettingsStore::setMatrixEnabled, AppSection::Matrix, enabled);
}

// The setter comes in as a member pointer so that both switches share the steps that follow.
// Switching on only stores the setting; it doesn't bring back a section that was left when the
// switch went off.
void SettingsGeneralController::setFeature(void (SettingsStore::*set)(bool), AppSection section, bool enabled)
{
    (m_settings.*set)(enabled);
    if (enabled)
        return;
    // The window and the start-up choice are checked separately. Switching Habits off while the
    // window shows it and the start-up section is Matrix moves the window to Tasks and leaves
    // Matrix stored. Tasks can be the fallback because it has no switch here.
    if (m_appState.section() == section)
        m_appState.setSection(AppSection::Tasks);
    if (m_settings.startupSection() == AppSections::toString(section))
        m_settings.setStartupSection(AppSections::toString(AppSection::Tasks));
}

void SettingsGeneralController::setStartupSection(const QString &value)
{
    // Stored as given, without a check against startupChoices(); the value should be one of the
    // raw values listed there.
    m_settings.setStartupSection(value);
}

void SettingsGeneralController::setStartupSmartList(const QString &value)
{
    m_settings.setStartupSmartList(value);
}

void SettingsGeneralController::setQuickAddDefaultsToCurrentList(bool value)
{
    m_settings.setQuickAddDefaultsToCurrentList(value);
}

void SettingsGeneralController::setFirstWeekday(qint64 value)
{
    m_settings.setFirstWeekday(value);
}
