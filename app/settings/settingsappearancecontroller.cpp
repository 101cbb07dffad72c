/*
 * Turns the theme's current choices into rows for the view and passes the user's picks back to the
 * theme. The controller keeps no copy of them: each list is built from ThemeManager when read, and
 * the setters only call it. The theme's change signals come back as choicesChanged, which has the
 * properties read again, so a change made elsewhere shows here too.
 */
#include "app/settings/settingsappearancecontroller.h"

#include "app/menuchoice.h"
#include "app/settings/percenttext.h"
#include "core/support/theme/thememanager.h"

#include <QColor>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

SettingsAppearanceController::SettingsAppearanceController(ThemeManager &theme, QObject *parent)
    : QObject(parent)
    , m_theme(theme)
{
    // One signal serves the four properties, so a change to any of these values has them all read
    // again. The braced list compiles only while the four theme signals share one signature.
    for (auto changed : { &ThemeManager::appearanceModeChanged, &ThemeManager::accentIDChanged,
                          &ThemeManager::themeIDChanged, &ThemeManager::textScaleChanged })
        connect(&theme, changed, this, &SettingsAppearanceController::choicesChanged);
}

QVariantList SettingsAppearanceController::modeChoices() const
{
    const std::pair<QString, QString> modes[] = { { u"system"_s, tr("System") },
                                                  { u"light"_s, tr("Light") },
                                                  { u"dark"_s, tr("Dark") } };
    QList<MenuChoice> choices;
    for (const auto &[id, label] : modes)
        choices.append(MenuChoice(label, id).markedCurrent(id == m_theme.appearanceMode()));
    return MenuChoice::list(choices);
}

QVariantList SettingsAppearanceController::accentChoices() const
{
    QList<MenuChoice> choices;
    // The accent table stores its hex digits bare; QColor needs the "#" in front to read them as a
    // colour rather than a name.
    for (const ThemeManager::AccentOption &accent : ThemeManager::accents()) {
        choices.append(MenuChoice(accent.name, accent.id)
                           .withColor(QColor(u'#' + accent.hex))
                           .markedCurrent(accent.id == m_theme.accentID()));
    }
    return MenuChoice::list(choices);
}

QVariantList SettingsAppearanceController::themeChoices() const
{
    QList<MenuChoice> choices;
    for (const ThemeManager::ThemeOption &option : ThemeManager::themes()) {
        choices.append(MenuChoice(option.name, option.id)
                           .withDetail(option.description)
                           .withToolTip(option.description)
                           .markedCurrent(option.id == m_theme.themeID()));
    }
    return MenuChoice::list(choices);
}

QString SettingsAppearanceController::textScaleText() const
{
    return PercentText::of(m_theme.textScale());
}

namespace {
// The id that many places from the current one in the table, or the first when none is current.
template<typename Option> QString appearanceNeighbourIn(const QList<Option> &options, const QString &current, int step)
{
    const auto at =
        std::find_if(options.begin(), options.end(), [&current](const Option &option) { return option.id == current; });
    // With 5 options and the current one at index 3, a step of 4 gives 7, held to 4. An unknown id
    // lands on 0 whatever the step. The table must have at least one entry, as the line below
    // reads one in any case.
    const qsizetype index =
        at == options.end() ? 0 : std::clamp<qsizetype>((at - options.begin()) + step, 0, options.size() - 1);
    return options.at(index).id;
}
} // namespace

void SettingsAppearanceController::setAppearanceMode(const QString &mode)
{
    m_theme.setAppearanceMode(mode);
}

void SettingsAppearanceController::chooseAccent(const QString &accentID)
{
    m_theme.setAccentID(accentID);
}

void SettingsAppearanceController::chooseTheme(const QString &themeID)
{
    m_theme.setThemeID(themeID);
}

void SettingsAppearanceController::setReduceMotion(bool on)
{
    m_theme.setReduceMotion(on);
}

void SettingsAppearanceController::setColorBlindFriendly(bool on)
{
    m_theme.setColorBlindFriendly(on);
}

void SettingsAppearanceController::moveAccent(int step)
{
    m_theme.setAccentID(appearanceNeighbourIn(ThemeManager::accents(), m_theme.accentID(), step));
}

void SettingsAppearanceController::moveTheme(int step)
{
    m_theme.setThemeID(appearanceNeighbourIn(ThemeManager::themes(), m_theme.themeID(), step));
}

void SettingsAppearanceController::setTextScale(double scale)
{
    // Counts whole steps from the minimum: 0.97 is 2.4 steps up, rounds to 2 and is stored as
    // 0.95. The clamp comes last, so 1.5, 13 steps up, ends at 1.3.
    const double steps = std::round((scale - minimumTextScale) / textScaleStep);
    m_theme.setTextScale(std::clamp(minimumTextScale + steps * textScaleStep, minimumTextScale, maximumTextScale));
}
