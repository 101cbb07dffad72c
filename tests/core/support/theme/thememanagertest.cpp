/*
 * Builds a ThemeManager on an in-memory settings store and checks the values it derives, what it
 * writes back and which change signals it sends. Settings are read from the store at construction,
 * and setters write to it, so tests of stored values fill the store before creating the theme.
 * Colours and sizes are partly read through Qt's property system by name, together with their
 * notify signals, because a binding rereads a property only when that signal is sent.
 */
#include "core/support/theme/thememanager.h"

#include "core/support/colorhex.h"
#include "platform/memoryuserdefaults.h"

#include <QImage>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPainter>
#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ThemeManagerTest, FreshDefaultsGiveSystemBlueClassicAtNormalSize)
{
    MemoryUserDefaults defaults;
    const ThemeManager theme(defaults);

    EXPECT_EQ(theme.appearanceMode(), u"system"_s);
    // No value means that no scheme is forced. The theme is light here because the desktop has not
    // reported a dark scheme either.
    EXPECT_EQ(theme.colorScheme(), std::nullopt);
    EXPECT_EQ(theme.accentID(), u"quorvaleBlue"_s);
    EXPECT_EQ(theme.themeID(), u"classic"_s);
    EXPECT_EQ(theme.textScale(), 1.0);
    EXPECT_FALSE(theme.reduceMotion());
    EXPECT_FALSE(theme.colorBlindFriendly());
    EXPECT_FALSE(theme.isDark());
}

TEST(ThemeManagerTest, StoredValuesAreReadBackAndAZeroScaleReadsAsNormal)
{
    MemoryUserDefaults defaults;
    defaults.setValue(u"theme.appearance"_s, u"dark"_s);
    defaults.setValue(u"theme.accent"_s, u"forest"_s);
    defaults.setValue(u"theme.theme"_s, u"soft"_s);
    // Zero is turned into 1.0 when the store is read; the setter, tested next, keeps a zero as it
    // is.
    defaults.setValue(u"theme.textScale"_s, 0.0);
    defaults.setValue(u"theme.reduceMotion"_s, true);
    defaults.setValue(u"theme.colorBlind"_s, true);

    const ThemeManager theme(defaults);

    EXPECT_EQ(theme.colorScheme(), ThemeManager::ColorScheme::Dark);
    EXPECT_EQ(theme.accentHex(), u"2F9E63"_s);
    EXPECT_EQ(theme.themeID(), u"soft"_s);
    EXPECT_EQ(theme.textScale(), 1.0);
    EXPECT_FALSE(theme.animationsEnabled());
    EXPECT_TRUE(theme.colorBlindFriendly());
}

TEST(ThemeManagerTest, EveryAssignmentIsWrittenButOnlyChangesAreSignalled)
{
    MemoryUserDefaults defaults;
    // The theme goes on writing to the store after construction, so the store is declared first
    // and destroyed last.
    ThemeManager theme(defaults);
    QSignalSpy accentChanged(&theme, &ThemeManager::accentIDChanged);
    QSignalSpy scaleChanged(&theme, &ThemeManager::textScaleChanged);

    // Without the key, the assertion below can tell a real write from the value that was there
    // before, even though the accent itself stays the same.
    defaults.remove(u"theme.accent"_s);
    theme.setAccentID(u"quorvaleBlue"_s);
    EXPECT_EQ(defaults.value(u"theme.accent"_s), QVariant(u"quorvaleBlue"_s));
    EXPECT_EQ(accentChanged.count(), 0);

    theme.setAccentID(u"rose"_s);
    theme.setTextScale(0.0);
    EXPECT_EQ(accentChanged.count(), 1);
    EXPECT_EQ(theme.textScale(), 0.0);
    EXPECT_EQ(defaults.value(u"theme.textScale"_s), QVariant(0.0));
    EXPECT_EQ(scaleChanged.count(), 1);
}

TEST(ThemeManagerTest, AppearanceModeForcesTheSchemeAndAnythingElseFollowsTheDesktop)
{
    struct Case {
        QString mode;
        std::optional<ThemeManager::ColorScheme> scheme;
        bool darkOnDarkDesktop;
    };
    // Mode names are case-sensitive: "Dark" forces nothing and is dark only because the desktop
    // is. It is still stored exactly as given.
    const Case cases[] = {
        { u"light"_s, ThemeManager::ColorScheme::Light, false },
        { u"dark"_s, ThemeManager::ColorScheme::Dark, true },
        { u"system"_s, std::nullopt, true },
        { u"Dark"_s, std::nullopt, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        MemoryUserDefaults defaults;
        ThemeManager theme(defaults);
        // Set before the spy is attached, so the theme is already dark when counting starts. Only
        // the switch to light then changes the palette, which is why the expected count is one
        // there and zero for the rest.
        theme.setDesktopColorScheme(ThemeManager::ColorScheme::Dark);
        QSignalSpy paletteChanged(&theme, &ThemeManager::paletteChanged);

        theme.setAppearanceMode(c.mode);

        EXPECT_EQ(defaults.value(u"theme.appearance"_s), QVariant(c.mode));
        EXPECT_EQ(theme.colorScheme(), c.scheme);
        EXPECT_EQ(theme.isDark(), c.darkOnDarkDesktop);
        EXPECT_EQ(paletteChanged.count(), c.darkOnDarkDesktop ? 0 : 1);
    }
}

TEST(ThemeManagerTest, AccentFallsBackToBlueForAnUnknownID)
{
    MemoryUserDefaults defaults;
    ThemeManager theme(defaults);

    // Leaving blue first makes the fallback visible; from a fresh theme, blue after "teal" could
    // simply mean that nothing happened.
    theme.setAccentID(u"forest"_s);
    EXPECT_EQ(ColorHex::format(theme.accentColor()), u"2F9E63"_s);
    theme.setAccentID(u"teal"_s);
    EXPECT_EQ(ColorHex::format(theme.accentColor()), u"4772FA"_s);
    EXPECT_NEAR(theme.accentWash().alphaF(), 0.12, 0.001);
}

TEST(ThemeManagerTest, TheListOfPriorityColoursIsAnnouncedWhenOneOfThemChanges)
{
    struct Case {
        const char *label;
        std::function<void(ThemeManager &)> change;
        bool changesColours;
    };
    const Case cases[] = {
        { "dark", [](ThemeManager &theme) { theme.setAppearanceMode(u"dark"_s); }, true },
        { "colour-blind colours", [](ThemeManager &theme) { theme.setColorBlindFriendly(true); }, true },
        { "the desktop turning dark under light",
          [](ThemeManager &theme) { theme.setDesktopColorScheme(ThemeManager::ColorScheme::Dark); }, false },
        { "another accent", [](ThemeManager &theme) { theme.setAccentID(u"forest"_s); }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        MemoryUserDefaults defaults;
        ThemeManager theme(defaults);
        // Forcing light takes the desktop out of play, so the third case can show that a dark
        // desktop changes no colours and sends no signal.
        theme.setAppearanceMode(u"light"_s);
        const QVariantList before = theme.priorityColors();
        QSignalSpy changed(&theme, &ThemeManager::priorityColorsChanged);

        c.change(theme);

        EXPECT_EQ(changed.count(), c.changesColours ? 1 : 0);
        EXPECT_EQ(theme.priorityColors() != before, c.changesColours);
        // The list is indexed by priority, with 0 for none, and must agree with the single lookup.
        // value() gives an invalid QVariant past the end, so a short list fails the comparison
        // instead of crashing.
        for (int priority = 0; priority <= 3; ++priority)
            EXPECT_EQ(theme.priorityColors().value(priority).value<QColor>(), theme.priorityColor(priority));
    }
}

TEST(ThemeManagerTest, PriorityColoursFollowTheColourBlindSetting)
{
    struct Case {
        int priority;
        QString normal;
        QString colorBlind;
    };
    const Case cases[] = { { 1, u"4772FA"_s, u"56B4E9"_s },
                           { 2, u"F5A623"_s, u"E69F00"_s },
                           { 3, u"E03131"_s, u"D55E00"_s } };
    MemoryUserDefaults defaults;
    ThemeManager theme(defaults);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.priority);
        // One theme serves all the cases, so each has to undo the setting left by the one before.
        theme.setColorBlindFriendly(false);
        EXPECT_EQ(ColorHex::format(theme.priorityColor(c.priority)), c.normal);
        theme.setColorBlindFriendly(true);
        EXPECT_EQ(ColorHex::format(theme.priorityColor(c.priority)), c.colorBlind);
    }
    for (int priority : { 0, 4, -1 }) {
        SCOPED_TRACE(priority);
        const QColor none = theme.priorityColor(priority);
        // rgb() leaves the alpha out, so this compares the colour alone; the next line checks that
        // its alpha is 0.55 of the secondary text's. Priorities outside 1 to 3 all take this path.
        EXPECT_EQ(none.rgb(), theme.secondaryTextColor().rgb());
        EXPECT_NEAR(none.alphaF(), theme.secondaryTextColor().alphaF() * 0.55, 0.001);
    }
}

TEST(ThemeManagerTest, ReducedMotionOnEitherSideTurnsAnimationsOff)
{
    MemoryUserDefaults defaults;
    ThemeManager theme(defaults);
    QSignalSpy changed(&theme, &ThemeManager::animationsEnabledChanged);

    // The first call turns animations off and sends one signal. The next two leave them off, since
    // one reason remains each time, and send nothing. Clearing the last reason sends the second
    // signal.
    theme.setDesktopAnimationsEnabled(false);
    theme.setReduceMotion(true);
    theme.setDesktopAnimationsEnabled(true);
    EXPECT_FALSE(theme.animationsEnabled());
    theme.setReduceMotion(false);

    EXPECT_TRUE(theme.animationsEnabled());
    EXPECT_EQ(changed.count(), 2);
}

TEST(ThemeManagerTest, SurfaceThemesDifferAndUnknownOnesDrawAsClassic)
{
    for (bool dark : { false, true }) {
        SCOPED_TRACE(dark);
        const SurfacePalette classic = SurfacePalette::forTheme(u"classic"_s, dark);
        EXPECT_NE(SurfacePalette::forTheme(u"soft"_s, dark), classic);
        EXPECT_NE(SurfacePalette::forTheme(u"contrast"_s, dark), classic);
        // An unknown theme name falls back to classic in the same light or dark variant, not to a
        // fixed palette.
        EXPECT_EQ(SurfacePalette::forTheme(u"neon"_s, dark), classic);
    }
    EXPECT_NE(SurfacePalette::forTheme(u"classic"_s, true), SurfacePalette::forTheme(u"classic"_s, false));
}

TEST(ThemeManagerTest, TypeRolesFollowTheTextSizeInWholePixels)
{
    struct Case {
        const char *role;
        int normal;
        int larger;
    };
    // Sizes are rounded to the nearest pixel, not cut off: at 1.3 the tiny size is 11.7 and
    // becomes 12, the footnote 14.3 becomes 14, and the headline 19.5 becomes 20.
    const Case cases[] = {
        { "tinySize", 9, 12 },  { "captionSize", 10, 13 },  { "footnoteSize", 11, 14 },  { "subheadlineSize", 12, 16 },
        { "bodySize", 13, 17 }, { "headlineSize", 15, 20 }, { "pageTitleSize", 22, 29 }, { "timerDigitsSize", 46, 60 },
    };
    MemoryUserDefaults defaults;
    ThemeManager theme(defaults);
    const QMetaMethod scaleChanged = QMetaMethod::fromSignal(&ThemeManager::textScaleChanged);

    for (const Case &c : cases)
        EXPECT_EQ(theme.property(c.role), QVariant(c.normal)) << c.role;
    theme.setTextScale(1.3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.role);
        EXPECT_EQ(theme.property(c.role), QVariant(c.larger));
        const QMetaProperty property = theme.metaObject()->property(theme.metaObject()->indexOfProperty(c.role));
        // A size that named another signal would keep its old value in bindings when the text
        // scale changes.
        EXPECT_EQ(property.notifySignal(), scaleChanged);
    }
}

TEST(ThemeManagerTest, SpacingAndRadiiRiseOnTheTwoPixelGridAndIgnoreTheTextSize)
{
    MemoryUserDefaults defaults;
    ThemeManager theme(defaults);
    const QMetaObject *meta = theme.metaObject();
    for (const char *scale : { "spacing", "radius" }) {
        SCOPED_TRACE(scale);
        QList<QMetaProperty> tokens;
        // Starts after the properties inherited from QObject. The rest come in order of
        // declaration, so the tokens of one scale have to be declared from smallest to largest for
        // the check below to pass.
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            if (QByteArray(meta->property(i).name()).startsWith(scale))
                tokens.append(meta->property(i));
        }
        // Guards against a renamed prefix, which would leave the loop below with nothing to check.
        ASSERT_GE(tokens.size(), 5);
        // Starting from zero also requires the first token to be positive.
        int previous = 0;
        for (const QMetaProperty &token : tokens) {
            SCOPED_TRACE(token.name());
            const int pixels = token.read(&theme).toInt();
            EXPECT_GT(pixels, previous);
            EXPECT_EQ(pixels % 2, 0);
            // A constant property has no need of a notify signal, and bindings read it once. That
            // holds only if its value cannot move, so the text scale is changed and restored
            // around a second read.
            EXPECT_TRUE(token.isConstant());
            theme.setTextScale(1.3);
            EXPECT_EQ(token.read(&theme).toInt(), pixels);
            theme.setTextScale(1.0);
            previous = pixels;
        }
    }
}

TEST(ThemeManagerTest, DurationsAreZeroWhileMotionIsReducedHereOrOnTheDesktop)
{
    const std::pair<const char *, int> durations[] = {
        { "fastDuration", 120 }, { "quickDuration", 150 },  { "standardDuration", 200 }, { "relaxedDuration", 300 },
        { "slowDuration", 500 }, { "pulseDuration", 1100 }, { "driftDuration", 11000 },
    };
    // Either reduction must be enough by itself, so each one gets a fresh theme on which the full
    // durations are checked first.
    const std::function<void(ThemeManager &)> reductions[] = {
        [](ThemeManager &theme) { theme.setReduceMotion(true); },
        [](ThemeManager &theme) { theme.setDesktopAnimationsEnabled(false); },
    };
    for (const auto &reduce : reductions) {
        MemoryUserDefaults defaults;
        ThemeManager theme(defaults);
        for (const auto &[name, milliseconds] : durations)
            EXPECT_EQ(theme.property(name), QVariant(milliseconds)) << name;
        reduce(theme);
        const QMetaMethod animationsChanged = QMetaMethod::fromSignal(&ThemeManager::animationsEnabledChanged);
        for (const auto &[name, milliseconds] : durations) {
            SCOPED_TRACE(name);
            EXPECT_EQ(theme.property(name), QVariant(0));
            const QMetaProperty property = theme.metaObject()->property(theme.metaObject()->indexOfProperty(name));
            // All durations go to zero together with the animations switch, so they share its
            // signal.
            EXPECT_EQ(property.notifySignal(), animationsChanged);
        }
    }
}

TEST(ThemeManagerTest, SignalColoursHaveADarkVariantThatFollowsTheScheme)
{
    MemoryUserDefaults defaults;
    ThemeManager theme(defaults);
    const QMetaMethod darkChanged = QMetaMethod::fromSignal(&ThemeManager::isDarkChanged);
    for (const char *name : { "warningColor", "successColor", "startColor" }) {
        SCOPED_TRACE(name);
        // The previous round left the theme dark, so light has to be set again for each name.
        theme.setAppearanceMode(u"light"_s);
        const QColor light = theme.property(name).value<QColor>();
        theme.setAppearanceMode(u"dark"_s);
        const QColor dark = theme.property(name).value<QColor>();
        // A misspelt property name would read as an invalid colour, so validity is checked as well
        // as the difference.
        EXPECT_TRUE(light.isValid());
        EXPECT_TRUE(dark.isValid());
        EXPECT_NE(light, dark);
        const QMetaProperty property = theme.metaObject()->property(theme.metaObject()->indexOfProperty(name));
        EXPECT_EQ(property.notifySignal(), darkChanged);
    }
    theme.setAppearanceMode(u"light"_s);
    // The streak colour is static and has no theme to follow; it matches the warning colour in
    // light mode.
    EXPECT_EQ(theme.warningColor(), ThemeManager::streakColor());
}

// Each named shade is its colour made fainter, never stronger, in every surface theme light and dark.
TEST(ThemeManagerTest, NamedShadesAreFainterThanTheColoursTheyComeFrom)
{
    MemoryUserDefaults defaults;
    ThemeManager theme(defaults);
    // Walks the offered themes, so a newly added one is held to the same rules.
    for (const ThemeManager::ThemeOption &option : ThemeManager::themes()) {
        theme.setThemeID(option.id);
        for (const QString &mode : { u"light"_s, u"dark"_s }) {
            SCOPED_TRACE((option.id + u' ' + mode).toStdString());
            theme.setAppearanceMode(mode);
            const QColor text = theme.textColor();
            EXPECT_LT(theme.tertiaryTextColor().alphaF(), theme.secondaryTextColor().alphaF() * 0.8);
            EXPECT_EQ(theme.tertiaryTextColor().rgb(), theme.secondaryTextColor().rgb());
            EXPECT_LT(theme.borderColor().alphaF(), theme.separatorColor().alphaF());
            EXPECT_EQ(theme.borderColor().rgb(), theme.separatorColor().rgb());
            QList<float> washes;
            // Listed from faintest to strongest; the order check below depends on it.
            for (const QColor &wash : { theme.faintWash(), theme.hoverWash(), theme.strongWash() }) {
                EXPECT_EQ(wash.rgb(), text.rgb());
                washes.append(wash.alphaF());
            }
            // is_sorted lets neighbours be equal, so the second condition requires a real rise
            // from the first to the last.
            EXPECT_TRUE(std::is_sorted(washes.begin(), washes.end()) && washes.front() < washes.back());
            EXPECT_LT(washes.back(), 0.2F);
            EXPECT_EQ(theme.accentWash().rgb(), theme.accentColor().rgb());
            EXPECT_LT(theme.accentWash().alphaF(), 0.2F);
        }
    }
}

// The one colour drawn over a background gives the pixel the two layers drawn in turn give.
TEST(ThemeManagerTest, OneColourOverABackgroundLooksAsTheTwoLayersDrawnInTurn)
{
    // Paints the layers onto one opaque pixel in list order, the bottom one first, with the
    // painter's default source-over blending. The painter is ended before the pixel is read.
    const auto drawn = [](QColor background, const QList<QColor> &layers) {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.fill(background);
        QPainter painter(&image);
        for (const QColor &layer : layers)
            painter.fillRect(0, 0, 1, 1, layer);
        painter.end();
        return image.pixelColor(0, 0);
    };
    struct Case {
        const char *name;
        QColor top;
        QColor bottom;
    };
    // In the first case the alphas are about 0.18 over 0.4, so one colour standing for both needs
    // about 0.18 + 0.4 * 0.82 = 0.51. The last three cases cover an opaque top and a clear layer
    // on either side.
    const Case cases[] = {
        { "faint tint over a faint window", QColor(0x2F, 0x9E, 0x63, 46), QColor(255, 255, 255, 102) },
        { "hovered tint over a dark window", QColor(0x2F, 0x9E, 0x63, 66), QColor(30, 30, 32, 102) },
        { "opaque top hides the bottom", QColor(200, 10, 10), QColor(10, 200, 10, 128) },
        { "clear top leaves the bottom", QColor(200, 10, 10, 0), QColor(10, 200, 10, 128) },
        { "clear bottom leaves the top", QColor(200, 10, 10, 90), QColor(10, 200, 10, 0) },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // Several backgrounds are needed, because a wrong pair of colour and alpha could still
        // match on one of them.
        for (const QColor background : { QColor(Qt::white), QColor(40, 40, 44), QColor(120, 160, 200) }) {
            const QColor layered = drawn(background, { test.bottom, test.top });
            const QColor once = drawn(background, { ThemeManager::over(test.top, test.bottom) });
            // Two layers are rounded to eight bits twice and the single colour once, so they may
            // differ by one step.
            EXPECT_NEAR(once.red(), layered.red(), 1);
            EXPECT_NEAR(once.green(), layered.green(), 1);
            EXPECT_NEAR(once.blue(), layered.blue(), 1);
        }
    }
    // With both layers clear the combined alpha is zero and there is no weight to average the
    // colours by; the result must simply be clear.
    EXPECT_EQ(ThemeManager::over(QColor(0, 0, 0, 0), QColor(0, 0, 0, 0)).alpha(), 0);
}
