#pragma once

#include "core/support/theme/statuspalette.h"
#include "core/support/theme/surfacepalette.h"
#include "core/support/theme/themescale.h"
#include "core/support/theme/themetokens.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>

class UserDefaults;

// The appearance preferences (light or dark, accent, surface theme, text scale, reduced motion,
// colour-blind colours) and the colours, type sizes and durations derived from them, beside the
// spacing scale it inherits. Every assignment is written through to the user defaults; only real
// changes are signalled. The desktop's own colour scheme and
// animation setting are inputs, given by whoever watches the desktop.
class ThemeManager : public ThemeScale {
    Q_OBJECT
    // The stored preferences are read-only to QML: the settings controllers change them.
    /// "system", "light" or "dark"; any other text behaves like "system".
    Q_PROPERTY(QString appearanceMode READ appearanceMode NOTIFY appearanceModeChanged)
    Q_PROPERTY(QString accentID READ accentID NOTIFY accentIDChanged)
    Q_PROPERTY(QString themeID READ themeID NOTIFY themeIDChanged)
    /// A factor on every font size.
    Q_PROPERTY(double textScale READ textScale NOTIFY textScaleChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool colorBlindFriendly READ colorBlindFriendly NOTIFY colorBlindFriendlyChanged)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY accentIDChanged)
    /// The accent at 12 % behind a selected control.
    Q_PROPERTY(QColor accentWash READ accentWash NOTIFY accentIDChanged)
    /// Whether the windows draw dark: the chosen mode, or the desktop's scheme under "system".
    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged)
    /// False while reduced motion is on here or on the desktop; views skip animations then.
    Q_PROPERTY(bool animationsEnabled READ animationsEnabled NOTIFY animationsEnabledChanged)
    Q_PROPERTY(QColor windowColor READ windowColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor railColor READ railColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor raisedColor READ raisedColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor secondaryTextColor READ secondaryTextColor NOTIFY paletteChanged)
    /// Fainter than the secondary text: hints under a message.
    Q_PROPERTY(QColor tertiaryTextColor READ tertiaryTextColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor separatorColor READ separatorColor NOTIFY paletteChanged)
    /// The text colour at 5 % behind a field, a track or a card at rest.
    Q_PROPERTY(QColor faintWash READ faintWash NOTIFY paletteChanged)
    /// The text colour at 6 % behind a hovered control or row.
    Q_PROPERTY(QColor hoverWash READ hoverWash NOTIFY paletteChanged)
    /// The text colour at 12 % behind a pressed control, a neutral chip or a stretch of track.
    Q_PROPERTY(QColor strongWash READ strongWash NOTIFY paletteChanged)
    /// The opacities of ThemeTokens::Opacity, for Theme.withAlpha(), each by the part it plays.
    Q_PROPERTY(double lockedShadeOpacity READ lockedShadeOpacity CONSTANT)
    Q_PROPERTY(double restingFillOpacity READ restingFillOpacity CONSTANT)
    Q_PROPERTY(double quietFillOpacity READ quietFillOpacity CONSTANT)
    Q_PROPERTY(double laneShadeOpacity READ laneShadeOpacity CONSTANT)
    Q_PROPERTY(double faintOpacity READ faintOpacity CONSTANT)
    Q_PROPERTY(double hoverOpacity READ hoverOpacity CONSTANT)
    Q_PROPERTY(double lightWashOpacity READ lightWashOpacity CONSTANT)
    Q_PROPERTY(double neutralFillOpacity READ neutralFillOpacity CONSTANT)
    Q_PROPERTY(double deepHoverOpacity READ deepHoverOpacity CONSTANT)
    Q_PROPERTY(double restingTintOpacity READ restingTintOpacity CONSTANT)
    Q_PROPERTY(double washOpacity READ washOpacity CONSTANT)
    Q_PROPERTY(double pillOpacity READ pillOpacity CONSTANT)
    Q_PROPERTY(double chipOpacity READ chipOpacity CONSTANT)
    Q_PROPERTY(double tileOpacity READ tileOpacity CONSTANT)
    Q_PROPERTY(double badgeOpacity READ badgeOpacity CONSTANT)
    Q_PROPERTY(double trackOpacity READ trackOpacity CONSTANT)
    Q_PROPERTY(double hoveredTintOpacity READ hoveredTintOpacity CONSTANT)
    Q_PROPERTY(double hoveredChipOpacity READ hoveredChipOpacity CONSTANT)
    Q_PROPERTY(double blockOpacity READ blockOpacity CONSTANT)
    Q_PROPERTY(double hoveredBlockOpacity READ hoveredBlockOpacity CONSTANT)
    Q_PROPERTY(double inactiveDotOpacity READ inactiveDotOpacity CONSTANT)
    Q_PROPERTY(double softEdgeOpacity READ softEdgeOpacity CONSTANT)
    Q_PROPERTY(double hoveredTimedBlockOpacity READ hoveredTimedBlockOpacity CONSTANT)
    Q_PROPERTY(double tintedEdgeOpacity READ tintedEdgeOpacity CONSTANT)
    Q_PROPERTY(double scrimOpacity READ scrimOpacity CONSTANT)
    Q_PROPERTY(double veilOpacity READ veilOpacity CONSTANT)
    Q_PROPERTY(double mutedOpacity READ mutedOpacity CONSTANT)
    Q_PROPERTY(double raisedOpacity READ raisedOpacity CONSTANT)
    Q_PROPERTY(double markOpacity READ markOpacity CONSTANT)
    Q_PROPERTY(double dividerOpacity READ dividerOpacity CONSTANT)
    Q_PROPERTY(double activeEdgeOpacity READ activeEdgeOpacity CONSTANT)
    Q_PROPERTY(double focusedEdgeOpacity READ focusedEdgeOpacity CONSTANT)
    Q_PROPERTY(double strongOpacity READ strongOpacity CONSTANT)
    Q_PROPERTY(double selectedEdgeOpacity READ selectedEdgeOpacity CONSTANT)
    Q_PROPERTY(double nearlyOpaqueOpacity READ nearlyOpaqueOpacity CONSTANT)
    Q_PROPERTY(double softTextOpacity READ softTextOpacity CONSTANT)
    /// The outline of a card, a field or a group: fainter than a separator, and as much stronger
    /// in the contrast theme.
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY paletteChanged)
    /// The red of destructive actions and overdue dates.
    Q_PROPERTY(QColor destructiveColor READ destructiveColor CONSTANT)
    /// The orange of a running streak's flame.
    Q_PROPERTY(QColor streakColor READ streakColor CONSTANT)
    /// The orange of a failed calendar sync and of files a calendar could not read.
    Q_PROPERTY(QColor problemColor READ problemColor CONSTANT)
    /// Text and marks drawn on an accent or tinted fill: the avatar's initials, a slider's knob.
    Q_PROPERTY(QColor onAccentColor READ onAccentColor CONSTANT)
    /// The shade behind a modal sheet or overlay, and under a floating panel's shadow.
    Q_PROPERTY(QColor scrimColor READ scrimColor CONSTANT)
    /// The green of a calendar account that is connected.
    Q_PROPERTY(QColor connectedColor READ connectedColor CONSTANT)
    /// The orange of a warning: a blocked task, a stale attachment, a reminder in the past.
    Q_PROPERTY(QColor warningColor READ warningColor NOTIFY isDarkChanged)
    /// The green of something done or just added.
    Q_PROPERTY(QColor successColor READ successColor NOTIFY isDarkChanged)
    /// The teal of a task's start date, and the wash behind its chip.
    Q_PROPERTY(QColor startColor READ startColor NOTIFY isDarkChanged)
    Q_PROPERTY(QColor startWash READ startWash CONSTANT)
    /// The grey of a person the app does not know.
    Q_PROPERTY(QColor unknownPersonColor READ unknownPersonColor CONSTANT)
    /// The focus garden's scene, which is light or dark by the time of day, not by the theme:
    /// its text on a light scene, its sun and its moon.
    Q_PROPERTY(QColor sceneInkColor READ sceneInkColor CONSTANT)
    Q_PROPERTY(QColor sunColor READ sunColor CONSTANT)
    Q_PROPERTY(QColor moonColor READ moonColor CONSTANT)
    /// The purple glow that drifts with the accent behind the first-run sheet.
    Q_PROPERTY(QColor glowColor READ glowColor CONSTANT)
    /// priorityColor() of the priorities 0 (none) to 3 (high), for bindings that must follow the
    /// light and dark switch and the colour-blind colours.
    Q_PROPERTY(QVariantList priorityColors READ priorityColors NOTIFY priorityColorsChanged)

    /// Pixel sizes of the type roles (see ThemeTokens::TypeSize), at the user's text size.
    Q_PROPERTY(int tinySize READ tinySize NOTIFY textScaleChanged)
    Q_PROPERTY(int captionSize READ captionSize NOTIFY textScaleChanged)
    Q_PROPERTY(int footnoteSize READ footnoteSize NOTIFY textScaleChanged)
    Q_PROPERTY(int subheadlineSize READ subheadlineSize NOTIFY textScaleChanged)
    Q_PROPERTY(int bodySize READ bodySize NOTIFY textScaleChanged)
    Q_PROPERTY(int calloutSize READ calloutSize NOTIFY textScaleChanged)
    Q_PROPERTY(int headlineSize READ headlineSize NOTIFY textScaleChanged)
    Q_PROPERTY(int title3Size READ title3Size NOTIFY textScaleChanged)
    Q_PROPERTY(int title2Size READ title2Size NOTIFY textScaleChanged)
    Q_PROPERTY(int titleSize READ titleSize NOTIFY textScaleChanged)
    Q_PROPERTY(int largeTitleSize READ largeTitleSize NOTIFY textScaleChanged)
    Q_PROPERTY(int pageTitleSize READ pageTitleSize NOTIFY textScaleChanged)
    Q_PROPERTY(int displaySize READ displaySize NOTIFY textScaleChanged)
    Q_PROPERTY(int heroSize READ heroSize NOTIFY textScaleChanged)
    Q_PROPERTY(int timerDigitsSize READ timerDigitsSize NOTIFY textScaleChanged)
    Q_PROPERTY(int largeSymbolSize READ largeSymbolSize NOTIFY textScaleChanged)
    /// Milliseconds of the animations (see ThemeTokens::Duration); 0 while animations are off.
    Q_PROPERTY(int fastDuration READ fastDuration NOTIFY animationsEnabledChanged)
    Q_PROPERTY(int quickDuration READ quickDuration NOTIFY animationsEnabledChanged)
    Q_PROPERTY(int standardDuration READ standardDuration NOTIFY animationsEnabledChanged)
    Q_PROPERTY(int relaxedDuration READ relaxedDuration NOTIFY animationsEnabledChanged)
    Q_PROPERTY(int slowDuration READ slowDuration NOTIFY animationsEnabledChanged)
    Q_PROPERTY(int pulseDuration READ pulseDuration NOTIFY animationsEnabledChanged)
    Q_PROPERTY(int driftDuration READ driftDuration NOTIFY animationsEnabledChanged)
public:
    enum class ColorScheme { Light, Dark };
    Q_ENUM(ColorScheme)

    struct ThemeOption {
        QString id;
        QString name;
        QString description;
    };
    struct AccentOption {
        QString id;
        QString name;
        QString hex;
    };

    static const QList<ThemeOption> &themes();
    static const QList<AccentOption> &accents();
    static constexpr QStringView fallbackAccentHex = u"4772FA";

    // Reads the six keys; the defaults must outlive the manager.
    explicit ThemeManager(UserDefaults &defaults, QObject *parent = nullptr);

    // Reads the six keys again, as at start, after the user defaults were emptied or replaced.
    void reload();

    [[nodiscard]] const QString &appearanceMode() const { return m_appearanceMode; }
    [[nodiscard]] const QString &accentID() const { return m_accentID; }
    [[nodiscard]] const QString &themeID() const { return m_themeID; }
    [[nodiscard]] double textScale() const { return m_textScale; }
    [[nodiscard]] bool reduceMotion() const { return m_reduceMotion; }
    [[nodiscard]] bool colorBlindFriendly() const { return m_colorBlindFriendly; }

    void setAppearanceMode(const QString &mode);
    void setAccentID(const QString &id);
    void setThemeID(const QString &id);
    void setTextScale(double scale);
    void setReduceMotion(bool reduce);
    void setColorBlindFriendly(bool friendly);

    // The scheme the windows are forced to, or none to follow the desktop.
    [[nodiscard]] std::optional<ColorScheme> colorScheme() const;
    // The hex of the accent whose id is accentID, or the fallback blue.
    [[nodiscard]] QString accentHex() const;
    [[nodiscard]] QColor accentColor() const;
    [[nodiscard]] QColor accentWash() const { return withAlpha(accentColor(), washOpacity()); }
    [[nodiscard]] Q_INVOKABLE QColor priorityColor(int priority) const;
    // A grove species tier's colour: 1 green, 2 amber, 3 purple, 4 teal, anything else gold.
    [[nodiscard]] Q_INVOKABLE static QColor tierColor(int tier);
    [[nodiscard]] QVariantList priorityColors() const;
    [[nodiscard]] static QColor destructiveColor();
    [[nodiscard]] static QColor streakColor();
    [[nodiscard]] static QColor problemColor();
    [[nodiscard]] static QColor onAccentColor() { return Qt::white; }
    [[nodiscard]] static QColor scrimColor() { return Qt::black; }
    [[nodiscard]] static QColor connectedColor();

    [[nodiscard]] QColor warningColor() const { return StatusPalette::warning(isDark()); }
    [[nodiscard]] QColor successColor() const { return StatusPalette::success(isDark()); }
    [[nodiscard]] QColor startColor() const;
    [[nodiscard]] static QColor startWash();
    [[nodiscard]] static QColor unknownPersonColor();
    [[nodiscard]] static QColor sceneInkColor();
    [[nodiscard]] static QColor sunColor();
    [[nodiscard]] static QColor moonColor();
    [[nodiscard]] static QColor glowColor();

    // A size at 100 % text at the user's text size, rounded to whole pixels.
    [[nodiscard]] int scaledSize(int size) const;
    [[nodiscard]] int tinySize() const { return scaledSize(ThemeTokens::TypeSize::tiny); }
    [[nodiscard]] int captionSize() const { return scaledSize(ThemeTokens::TypeSize::caption); }
    [[nodiscard]] int footnoteSize() const { return scaledSize(ThemeTokens::TypeSize::footnote); }
    [[nodiscard]] int subheadlineSize() const { return scaledSize(ThemeTokens::TypeSize::subheadline); }
    [[nodiscard]] int bodySize() const { return scaledSize(ThemeTokens::TypeSize::body); }
    [[nodiscard]] int calloutSize() const { return scaledSize(ThemeTokens::TypeSize::callout); }
    [[nodiscard]] int headlineSize() const { return scaledSize(ThemeTokens::TypeSize::headline); }
    [[nodiscard]] int title3Size() const { return scaledSize(ThemeTokens::TypeSize::title3); }
    [[nodiscard]] int title2Size() const { return scaledSize(ThemeTokens::TypeSize::title2); }
    [[nodiscard]] int titleSize() const { return scaledSize(ThemeTokens::TypeSize::title); }
    [[nodiscard]] int largeTitleSize() const { return scaledSize(ThemeTokens::TypeSize::largeTitle); }
    [[nodiscard]] int pageTitleSize() const { return scaledSize(ThemeTokens::TypeSize::pageTitle); }
    [[nodiscard]] int displaySize() const { return scaledSize(ThemeTokens::TypeSize::display); }
    [[nodiscard]] int heroSize() const { return scaledSize(ThemeTokens::TypeSize::hero); }
    [[nodiscard]] int timerDigitsSize() const { return scaledSize(ThemeTokens::TypeSize::timerDigits); }
    [[nodiscard]] int largeSymbolSize() const { return scaledSize(ThemeTokens::TypeSize::largeSymbol); }
    // A duration while animations are on, else 0, so an animation ends as soon as it starts.
    [[nodiscard]] int motionDuration(int milliseconds) const { return animationsEnabled() ? milliseconds : 0; }
    [[nodiscard]] int fastDuration() const { return motionDuration(ThemeTokens::Duration::fast); }
    [[nodiscard]] int quickDuration() const { return motionDuration(ThemeTokens::Duration::quick); }
    [[nodiscard]] int standardDuration() const { return motionDuration(ThemeTokens::Duration::standard); }
    [[nodiscard]] int relaxedDuration() const { return motionDuration(ThemeTokens::Duration::relaxed); }
    [[nodiscard]] int slowDuration() const { return motionDuration(ThemeTokens::Duration::slow); }
    [[nodiscard]] int pulseDuration() const { return motionDuration(ThemeTokens::Duration::pulse); }
    [[nodiscard]] int driftDuration() const { return motionDuration(ThemeTokens::Duration::drift); }

    [[nodiscard]] bool isDark() const;
    [[nodiscard]] bool animationsEnabled() const { return !m_reduceMotion && m_desktopAnimationsEnabled; }
    [[nodiscard]] SurfacePalette palette() const { return SurfacePalette::forTheme(m_themeID, isDark()); }
    [[nodiscard]] QColor windowColor() const { return palette().window; }
    [[nodiscard]] QColor railColor() const { return palette().rail; }
    [[nodiscard]] QColor raisedColor() const { return palette().raised; }
    [[nodiscard]] QColor textColor() const { return palette().text; }
    [[nodiscard]] QColor secondaryTextColor() const { return palette().secondaryText; }
    [[nodiscard]] QColor tertiaryTextColor() const { return withAlpha(palette().secondaryText, 0.6); }
    [[nodiscard]] QColor separatorColor() const { return palette().separator; }
    [[nodiscard]] QColor faintWash() const { return withAlpha(palette().text, faintOpacity()); }
    [[nodiscard]] QColor hoverWash() const { return withAlpha(palette().text, hoverOpacity()); }
    [[nodiscard]] QColor strongWash() const { return withAlpha(palette().text, washOpacity()); }
    [[nodiscard]] static double lockedShadeOpacity() { return ThemeTokens::Opacity::lockedShade; }
    [[nodiscard]] static double restingFillOpacity() { return ThemeTokens::Opacity::restingFill; }
    [[nodiscard]] static double quietFillOpacity() { return ThemeTokens::Opacity::quietFill; }
    [[nodiscard]] static double laneShadeOpacity() { return ThemeTokens::Opacity::laneShade; }
    [[nodiscard]] static double faintOpacity() { return ThemeTokens::Opacity::faint; }
    [[nodiscard]] static double hoverOpacity() { return ThemeTokens::Opacity::hover; }
    [[nodiscard]] static double lightWashOpacity() { return ThemeTokens::Opacity::lightWash; }
    [[nodiscard]] static double neutralFillOpacity() { return ThemeTokens::Opacity::neutralFill; }
    [[nodiscard]] static double deepHoverOpacity() { return ThemeTokens::Opacity::deepHover; }
    [[nodiscard]] static double restingTintOpacity() { return ThemeTokens::Opacity::restingTint; }
    [[nodiscard]] static double washOpacity() { return ThemeTokens::Opacity::wash; }
    [[nodiscard]] static double pillOpacity() { return ThemeTokens::Opacity::pill; }
    [[nodiscard]] static double chipOpacity() { return ThemeTokens::Opacity::chip; }
    [[nodiscard]] static double tileOpacity() { return ThemeTokens::Opacity::tile; }
    [[nodiscard]] static double badgeOpacity() { return ThemeTokens::Opacity::badge; }
    [[nodiscard]] static double trackOpacity() { return ThemeTokens::Opacity::track; }
    [[nodiscard]] static double hoveredTintOpacity() { return ThemeTokens::Opacity::hoveredTint; }
    [[nodiscard]] static double hoveredChipOpacity() { return ThemeTokens::Opacity::hoveredChip; }
    [[nodiscard]] static double blockOpacity() { return ThemeTokens::Opacity::block; }
    [[nodiscard]] static double hoveredBlockOpacity() { return ThemeTokens::Opacity::hoveredBlock; }
    [[nodiscard]] static double inactiveDotOpacity() { return ThemeTokens::Opacity::inactiveDot; }
    [[nodiscard]] static double softEdgeOpacity() { return ThemeTokens::Opacity::softEdge; }
    [[nodiscard]] static double hoveredTimedBlockOpacity() { return ThemeTokens::Opacity::hoveredTimedBlock; }
    [[nodiscard]] static double tintedEdgeOpacity() { return ThemeTokens::Opacity::tintedEdge; }
    [[nodiscard]] static double scrimOpacity() { return ThemeTokens::Opacity::scrim; }
    [[nodiscard]] static double veilOpacity() { return ThemeTokens::Opacity::veil; }
    [[nodiscard]] static double mutedOpacity() { return ThemeTokens::Opacity::muted; }
    [[nodiscard]] static double raisedOpacity() { return ThemeTokens::Opacity::raised; }
    [[nodiscard]] static double markOpacity() { return ThemeTokens::Opacity::mark; }
    [[nodiscard]] static double dividerOpacity() { return ThemeTokens::Opacity::divider; }
    [[nodiscard]] static double activeEdgeOpacity() { return ThemeTokens::Opacity::activeEdge; }
    [[nodiscard]] static double focusedEdgeOpacity() { return ThemeTokens::Opacity::focusedEdge; }
    [[nodiscard]] static double strongOpacity() { return ThemeTokens::Opacity::strong; }
    [[nodiscard]] static double selectedEdgeOpacity() { return ThemeTokens::Opacity::selectedEdge; }
    [[nodiscard]] static double nearlyOpaqueOpacity() { return ThemeTokens::Opacity::nearlyOpaque; }
    [[nodiscard]] static double softTextOpacity() { return ThemeTokens::Opacity::softText; }
    [[nodiscard]] QColor borderColor() const { return withAlpha(palette().separator, 0.7); }
    // The colour with its opacity multiplied by the factor, so a translucent colour such as the
    // separator stays as faint as it is, only fainter; QML's Qt.alpha() replaces the opacity.
    [[nodiscard]] Q_INVOKABLE static QColor withAlpha(QColor color, double factor);
    // The one colour that looks as the top colour drawn over the bottom one: a layered fill
    // drawn once, which costs half the drawing of two.
    [[nodiscard]] Q_INVOKABLE static QColor over(QColor top, QColor bottom);
    // A solid fill under the pointer, held down, and lit (a gradient's bright end), so every
    // filled control darkens and lightens by the same steps.
    [[nodiscard]] Q_INVOKABLE static QColor hoveredShade(QColor color) { return color.darker(108); }
    [[nodiscard]] Q_INVOKABLE static QColor pressedShade(QColor color) { return color.darker(115); }
    [[nodiscard]] Q_INVOKABLE static QColor litShade(QColor color) { return color.lighter(110); }

    // What the desktop prefers; light and animated until told otherwise.
    void setDesktopColorScheme(ColorScheme scheme);
    void setDesktopAnimationsEnabled(bool enabled);

Q_SIGNALS:
    void appearanceModeChanged();
    void accentIDChanged();
    void themeIDChanged();
    void textScaleChanged();
    void reduceMotionChanged();
    void colorBlindFriendlyChanged();
    void isDarkChanged();
    void animationsEnabledChanged();
    void paletteChanged();
    void priorityColorsChanged();

private:
    template<typename T> void assign(QStringView key, T &member, const T &value, void (ThemeManager::*changed)());
    // Runs a change that may flip isDark, the palette or animationsEnabled and signals what moved.
    template<typename Change> void updateDerived(Change change);

    UserDefaults &m_defaults;
    QString m_appearanceMode;
    QString m_accentID;
    QString m_themeID;
    double m_textScale = 1.0;
    bool m_reduceMotion = false;
    bool m_colorBlindFriendly = false;
    ColorScheme m_desktopScheme = ColorScheme::Light;
    bool m_desktopAnimationsEnabled = true;
};
