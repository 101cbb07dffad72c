#pragma once

#include "app/settings/settingsstepperstate.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class FocusEngine;
class SettingsStore;

// The Focus tab: the timer's lengths and the long-break interval on steppers kept within their
// ranges, the pause grace in steps of 15 seconds, and the background sounds. A new length shows
// on the timer at once while it is idle or finished; a session under way keeps its own.
class SettingsFocusController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings sheet makes its tab controllers")
    Q_PROPERTY(SettingsStepperState focusLength READ focusLength NOTIFY steppersChanged)
    Q_PROPERTY(SettingsStepperState shortBreakLength READ shortBreakLength NOTIFY steppersChanged)
    Q_PROPERTY(SettingsStepperState longBreakLength READ longBreakLength NOTIFY steppersChanged)
    Q_PROPERTY(SettingsStepperState longBreakEvery READ longBreakEvery NOTIFY steppersChanged)
    Q_PROPERTY(SettingsStepperState pauseGrace READ pauseGrace NOTIFY steppersChanged)
    /// "Off" ("none") and the background sounds, by the id stored.
    Q_PROPERTY(QVariantList ambientChoices READ ambientChoices NOTIFY ambientChanged)
    Q_PROPERTY(bool hasAmbientSound READ hasAmbientSound NOTIFY ambientChanged)
    /// The volume as a whole percentage, "50%".
    Q_PROPERTY(QString volumeText READ volumeText NOTIFY ambientChanged)

public:
    enum class Stepper { FocusLength, ShortBreakLength, LongBreakLength, LongBreakEvery, PauseGrace };
    Q_ENUM(Stepper)

    SettingsFocusController(SettingsStore &settings, FocusEngine &engine, QObject *parent = nullptr);

    [[nodiscard]] SettingsStepperState focusLength() const { return stepperState(Stepper::FocusLength); }
    [[nodiscard]] SettingsStepperState shortBreakLength() const { return stepperState(Stepper::ShortBreakLength); }
    [[nodiscard]] SettingsStepperState longBreakLength() const { return stepperState(Stepper::LongBreakLength); }
    [[nodiscard]] SettingsStepperState longBreakEvery() const { return stepperState(Stepper::LongBreakEvery); }
    [[nodiscard]] SettingsStepperState pauseGrace() const { return stepperState(Stepper::PauseGrace); }
    [[nodiscard]] QVariantList ambientChoices() const;
    [[nodiscard]] bool hasAmbientSound() const;
    [[nodiscard]] QString volumeText() const;

    // Moves the stepper one step up (a positive direction) or down, within its range.
    Q_INVOKABLE void step(SettingsFocusController::Stepper stepper, int direction);
    // The timer's switches and its background sound, stored as the tab changes them.
    Q_INVOKABLE void setAutoStartNext(bool value);
    Q_INVOKABLE void setCompletionSound(bool value);
    Q_INVOKABLE void setShowMenuBarTimer(bool value);
    Q_INVOKABLE void setAmbientSound(const QString &value);
    Q_INVOKABLE void setAmbientVolume(double value);

Q_SIGNALS:
    void steppersChanged();
    void ambientChanged();

private:
    struct Range {
        qint64 minimum;
        qint64 maximum;
        qint64 step;
    };
    [[nodiscard]] static Range rangeOf(Stepper stepper);
    [[nodiscard]] qint64 valueOf(Stepper stepper) const;
    [[nodiscard]] QString labelOf(Stepper stepper, qint64 value) const;
    [[nodiscard]] SettingsStepperState stepperState(Stepper stepper) const;
    void store(Stepper stepper, qint64 value);

    SettingsStore &m_settings;
    FocusEngine &m_engine;
};
