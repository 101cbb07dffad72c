/*
 * Keeps the six stored appearance preferences and two inputs from the desktop, and computes
 * colours, sizes and durations from them on each read instead of caching them. Every preference
 * setter goes through assign(), which stores the value and signals a change. Setters that can move
 * a value derived from several inputs also wrap that step in updateDerived(), which compares
 * before and after. The preference's own signal therefore comes first, and those of the derived
 * values follow.
 */
#include "core/support/theme/thememanager.h"

#include "core/support/colorhex.h"
#include "core/support/theme/prioritypalette.h"
#include "platform/defaultsreadhelper.h"
#include "platform/userdefaults.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {
// The keys under which the preferences are stored; with a changed key, a value saved under the old
// one is no longer found.
constexpr QStringView appearanceKey = u"theme.appearance";
constexpr QStringView accentKey = u"theme.accent";
constexpr QStringView themeKey = u"theme.theme";
constexpr QStringView textScaleKey = u"theme.textScale";
constexpr QStringView reduceMotionKey = u"theme.reduceMotion";
constexpr QStringView colorBlindKey = u"theme.colorBlind";

QString textOr(const UserDefaults &defaults, QStringView key, const QString &fallback)
{
    // The fallback replaces only an absent value. An unknown stored id is kept as it is and gets
    // its default where it is used, in accentHex(), colorScheme() or SurfacePalette::forTheme().
    return DefaultsReadHelper::text(defaults, key.toString()).value_or(fallback);
}
} // namespace

const QList<ThemeManager::ThemeOption> &ThemeManager::themes()
{
    // Built on the first call, so the translated names keep the language in force at that moment.
    static const QList<ThemeOption> list {
        { u"classic"_s, tr("Classic"), tr("Clean white & slate surfaces") },
        { u"soft"_s, tr("Soft"), tr("Warm, low-contrast surfaces") },
        { u"contrast"_s, tr("High Contrast"), tr("Maximum legibility") },
    };
    return list;
}

const QList<ThemeManager::AccentOption> &ThemeManager::accents()
{
    static const QList<AccentOption> list {
        { u"quorvaleBlue"_s, tr("Quorvale Blue"), u"4772FA"_s },
        { u"forest"_s, tr("Forest"), u"2F9E63"_s },
        { u"sunset"_s, tr("Sunset"), u"F26B3A"_s },
        { u"lavender"_s, tr("Lavender"), u"8B5CF6"_s },
        { u"rose"_s, tr("Rose"), u"E54B7A"_s },
        { u"ocean"_s, tr("Ocean"), u"0E9BB5"_s },
        { u"amber"_s, tr("Amber"), u"D99000"_s },
        { u"graphite"_s, tr("Graphite"), u"5E6470"_s },
    };
    return list;
}

// Fills the members directly rather than through the setters, so construction writes nothing back
// and emits nothing. reload() relies on this.
ThemeManager::ThemeManager(UserDefaults &defaults, QObject *parent)
    : ThemeScale(parent)
    , m_defaults(defaults)
    , m_appearanceMode(textOr(defaults, appearanceKey, u"system"_s))
    , m_accentID(textOr(defaults, accentKey, u"quorvaleBlue"_s))
    , m_themeID(textOr(defaults, themeKey, u"classic"_s))
    , m_reduceMotion(DefaultsReadHelper::boolean(defaults, reduceMotionKey.toString()))
    , m_colorBlindFriendly(DefaultsReadHelper::boolean(defaults, colorBlindKey.toString()))
{
    // A missing scale reads as 0, and 0 as the normal size.
    const double scale = DefaultsReadHelper::exactDouble(defaults, textScaleKey.toString()).value_or(0.0);
    m_textScale = scale == 0.0 ? 1.0 : scale;
}

namespace {
// Takes the stored value through the setter where it differs, so each change is signalled and
// nothing unchanged is written back.
template<typename Read, typename Write>
void takeChanged(const ThemeManager &stored, ThemeManager &theme, Read read, Write write)
{
    if (std::invoke(read, stored) != std::invoke(read, theme))
        std::invoke(write, theme, std::invoke(read, stored));
}
} // namespace

void ThemeManager::reload()
{
    // A temporary manager reads the keys with the same fallbacks as at start. Its desktop inputs
    // are mere defaults, so only the six preferences are taken over. If the defaults were emptied
    // while "soft" was active, it reads "classic", and setThemeID() then stores and signals that.
    const ThemeManager stored(m_defaults);
    takeChanged(stored, *this, &ThemeManager::appearanceMode, &ThemeManager::setAppearanceMode);
    takeChanged(stored, *this, &ThemeManager::accentID, &ThemeManager::setAccentID);
    takeChanged(stored, *this, &ThemeManager::themeID, &ThemeManager::setThemeID);
    takeChanged(stored, *this, &ThemeManager::textScale, &ThemeManager::setTextScale);
    takeChanged(stored, *this, &ThemeManager::reduceMotion, &ThemeManager::setReduceMotion);
    takeChanged(stored, *this, &ThemeManager::colorBlindFriendly, &ThemeManager::setColorBlindFriendly);
}

template<typename T>
void ThemeManager::assign(QStringView key, T &member, const T &value, void (ThemeManager::*changed)())
{
    // Compared before the assignment, which would make both sides equal. The value is stored even
    // when unchanged, and the signal comes last, so a directly connected slot finds the new value
    // in both the member and the defaults.
    const bool isChange = member != value;
    member = value;
    m_defaults.setValue(key.toString(), QVariant::fromValue(value));
    if (isChange)
        Q_EMIT std::invoke(changed, this);
}

template<typename Change> void ThemeManager::updateDerived(Change change)
{
    // These snapshots must be taken before the change runs. Going from "system" to "dark" on a
    // dark desktop moves none of them, so only appearanceModeChanged is emitted. Going from
    // "classic" to "soft" changes the palette and also the priority colours, because the colour
    // for no priority comes from the secondary text. A new derived property with its own signal
    // needs a snapshot and a comparison here too.
    const bool wasDark = isDark();
    const bool wereAnimationsEnabled = animationsEnabled();
    const SurfacePalette oldPalette = palette();
    const QVariantList oldPriorityColors = priorityColors();
    change();
    if (wasDark != isDark())
        Q_EMIT isDarkChanged();
    if (wereAnimationsEnabled != animationsEnabled())
        Q_EMIT animationsEnabledChanged();
    if (oldPalette != palette())
        Q_EMIT paletteChanged();
    if (oldPriorityColors != priorityColors())
        Q_EMIT priorityColorsChanged();
}

void ThemeManager::setAppearanceMode(const QString &mode)
{
    updateDerived([&] { assign(appearanceKey, m_appearanceMode, mode, &ThemeManager::appearanceModeChanged); });
}

void ThemeManager::setAccentID(const QString &id)
{
    // None of the values watched by updateDerived() depends on the accent; the accent colour and
    // its wash are notified by accentIDChanged itself.
    assign(accentKey, m_accentID, id, &ThemeManager::accentIDChanged);
}

void ThemeManager::setThemeID(const QString &id)
{
    updateDerived([&] { assign(themeKey, m_themeID, id, &ThemeManager::themeIDChanged); });
}

void ThemeManager::setTextScale(double scale)
{
    assign(textScaleKey, m_textScale, scale, &ThemeManager::textScaleChanged);
}

void ThemeManager::setReduceMotion(bool reduce)
{
    updateDerived([&] { assign(reduceMotionKey, m_reduceMotion, reduce, &ThemeManager::reduceMotionChanged); });
}

void ThemeManager::setColorBlindFriendly(bool friendly)
{
    updateDerived(
        [&] { assign(colorBlindKey, m_colorBlindFriendly, friendly, &ThemeManager::colorBlindFriendlyChanged); });
}

std::optional<ThemeManager::ColorScheme> ThemeManager::colorScheme() const
{
    if (m_appearanceMode == u"light")
        return ColorScheme::Light;
    if (m_appearanceMode == u"dark")
        return ColorScheme::Dark;
    return std::nullopt;
}

QString ThemeManager::accentHex() const
{
    for (const AccentOption &accent : accents()) {
        if (accent.id == m_accentID)
            return accent.hex;
    }
    return fallbackAccentHex.toString();
}

QColor ThemeManager::accentColor() const
{
    return ColorHex::color(accentHex());
}

QColor ThemeManager::priorityColor(int priority) const
{
    // An invalid colour means a priority outside 1 to 3. It gets the secondary text colour with
    // its opacity scaled: in the light classic theme 0.62 × 0.55, about 0.34.
    const QColor color = PriorityPalette::color(priority, m_colorBlindFriendly);
    return color.isValid() ? color : withAlpha(secondaryTextColor(), 0.55);
}

QVariantList ThemeManager::priorityColors() const
{
    QVariantList colors;
    // The position in the list is the priority, so 0 has to stay first.
    for (int priority = 0; priority <= 3; ++priority)
        colors.append(priorityColor(priority));
    return colors;
}

QColor ThemeManager::tierColor(int tier)
{
    switch (tier) {
    case 1:
        return ColorHex::color(u"35C759"_s);
    case 2:
        return ColorHex::color(u"F5A623"_s);
    // Shares the glow's purple, so a change to glowColor() shows here as well.
    case 3:
        return glowColor();
    case 4:
        return ColorHex::color(u"0E9BB5"_s);
    default:
        return ColorHex::color(u"D4AF37"_s);
    }
}

QColor ThemeManager::destructiveColor()
{
    return StatusPalette::destructive();
}

QColor ThemeManager::streakColor()
{
    return ColorHex::color(u"FF9500"_s);
}

QColor ThemeManager::problemColor()
{
    return ColorHex::color(u"F26B3A"_s);
}

QColor ThemeManager::connectedColor()
{
    return ColorHex::color(u"2F9E63"_s);
}

QColor ThemeManager::startColor() const
{
    return ColorHex::color(isDark() ? u"00C7BE"_s : u"00897B"_s);
}

QColor ThemeManager::startWash()
{
    // Uses the same teal in light and dark mode, unlike startColor(), which lets the property be
    // constant.
    return withAlpha(ColorHex::color(u"00C7BE"_s), chipOpacity());
}

QColor ThemeManager::unknownPersonColor()
{
    return QColor::fromRgbF(0.56F, 0.56F, 0.58F, 0.55F);
}

QColor ThemeManager::sceneInkColor()
{
    return ColorHex::color(u"2B3A2E"_s);
}

QColor ThemeManager::sunColor()
{
    return ColorHex::color(u"FFE9A8"_s);
}

QColor ThemeManager::moonColor()
{
    return ColorHex::color(u"F4F1DE"_s);
}

QColor ThemeManager::glowColor()
{
    return ColorHex::color(u"AF52DE"_s);
}

int ThemeManager::scaledSize(int size) const
{
    // For example, 13 at a scale of 1.15 is 14.95 and becomes 15.
    return qRound(size * m_textScale);
}

QColor ThemeManager::withAlpha(QColor color, double factor)
{
    color.setAlphaF(color.alphaF() * float(factor));
    return color;
}

QColor ThemeManager::over(QColor top, QColor bottom)
{
    // The bottom colour counts only as far as the top lets it through. White at 0.5 over black at
    // 0.5 gives a bottom share of 0.25 and a total alpha of 0.75, so each channel is 0.5 / 0.75,
    // about 0.67.
    const float topAlpha = top.alphaF();
    const float bottomShare = bottom.alphaF() * (1.0F - topAlpha);
    const float alpha = topAlpha + bottomShare;
    // Two fully transparent colours would otherwise lead to a division by zero below.
    if (alpha <= 0.0F)
        return QColor::fromRgbF(0.0F, 0.0F, 0.0F, 0.0F);
    const auto channel = [&](float upper, float lower) { return (upper * topAlpha + lower * bottomShare) / alpha; };
    return QColor::fromRgbF(channel(top.redF(), bottom.redF()), channel(top.greenF(), bottom.greenF()),
                            channel(top.blueF(), bottom.blueF()), alpha);
}

bool ThemeManager::isDark() const
{
    // A forced mode wins; the desktop's scheme counts only when colorScheme() is empty.
    return colorScheme().value_or(m_desktopScheme) == ColorScheme::Dark;
}

void ThemeManager::setDesktopColorScheme(ColorScheme scheme)
{
    // The desktop's scheme is held in memory and not stored. Under a forced mode it changes
    // nothing visible, so no signal follows.
    updateDerived([&] { m_desktopScheme = scheme; });
}

void ThemeManager::setDesktopAnimationsEnabled(bool enabled)
{
    updateDerived([&] { m_desktopAnimationsEnabled = enabled; });
}
