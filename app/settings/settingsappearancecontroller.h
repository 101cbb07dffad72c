#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ThemeManager;

// The Appearance tab: the choices of light or dark, the accent swatches, the surface cards and
// the text size's percentage, each marking what the theme holds now.
class SettingsAppearanceController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings sheet makes its tab controllers")
    /// "System", "Light" and "Dark" with their stored values.
    Q_PROPERTY(QVariantList modeChoices READ modeChoices NOTIFY choicesChanged)
    /// One swatch per accent: label (its name), color, value (its id), isCurrent.
    Q_PROPERTY(QVariantList accentChoices READ accentChoices NOTIFY choicesChanged)
    /// One card per surface style: label, detail (its description), value (its id), isCurrent.
    Q_PROPERTY(QVariantList themeChoices READ themeChoices NOTIFY choicesChanged)
    /// The text scale as a whole percentage, "100%".
    Q_PROPERTY(QString textScaleText READ textScaleText NOTIFY choicesChanged)
    /// The text size slider's range and step.
    Q_PROPERTY(double textScaleFrom READ textScaleFrom CONSTANT)
    Q_PROPERTY(double textScaleTo READ textScaleTo CONSTANT)
    Q_PROPERTY(double textScaleStepSize READ textScaleStepSize CONSTANT)

public:
    static constexpr double minimumTextScale = 0.85;
    static constexpr double maximumTextScale = 1.3;
    static constexpr double textScaleStep = 0.05;

    explicit SettingsAppearanceController(ThemeManager &theme, QObject *parent = nullptr);

    [[nodiscard]] QVariantList modeChoices() const;
    [[nodiscard]] QVariantList accentChoices() const;
    [[nodiscard]] QVariantList themeChoices() const;
    [[nodiscard]] QString textScaleText() const;
    [[nodiscard]] static double textScaleFrom() { return minimumTextScale; }
    [[nodiscard]] static double textScaleTo() { return maximumTextScale; }
    [[nodiscard]] static double textScaleStepSize() { return textScaleStep; }

    // The tab's door to the stored appearance preferences: views read them from Theme and change
    // them here.
    Q_INVOKABLE void setAppearanceMode(const QString &mode);
    Q_INVOKABLE void chooseAccent(const QString &accentID);
    Q_INVOKABLE void chooseTheme(const QString &themeID);
    Q_INVOKABLE void setReduceMotion(bool on);
    Q_INVOKABLE void setColorBlindFriendly(bool on);
    // Stores the scale on the slider's steps, within its range.
    Q_INVOKABLE void setTextScale(double scale);
    // Chooses the accent or surface style that many places along the table, stopping at its ends.
    Q_INVOKABLE void moveAccent(int step);
    Q_INVOKABLE void moveTheme(int step);

Q_SIGNALS:
    void choicesChanged();

private:
    ThemeManager &m_theme;
};
