/*
 * Turns the focus timer's stored settings into stepper states and menu choices, and writes the
 * user's changes back. Nothing is cached here: getters read the settings store each time, and the
 * store's change signals are relayed as steppersChanged or ambientChanged so that bindings read
 * again. One table of ranges serves both to clamp a step and to tell whether a further step is
 * possible. A new length also reaches the engine, but only while its timer is idle or finished.
 */
#include "app/settings/settingsfocuscontroller.h"

#include "app/menuchoice.h"
#include "app/settings/percenttext.h"
#include "core/services/focus/focusengine.h"
#include "core/services/shell/settingsstore.h"

#include <algorithm>

using namespace Qt::StringLiterals;

SettingsFocusController::SettingsFocusController(SettingsStore &settings, FocusEngine &engine, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_engine(engine)
{
    // The steppers share one NOTIFY signal, so a change of one makes all five read again. The
    // setters below emit nothing themselves and rely on these connections. The loop needs signals
    // of one signature, as auto deduces a single pointer type for the list.
    for (auto changed : { &SettingsStore::focusMinutesChanged, &SettingsStore::shortBreakMinutesChanged,
                          &SettingsStore::longBreakMinutesChanged, &SettingsStore::longBreakEveryChanged,
                          &SettingsStore::pauseGraceSecondsChanged })
        connect(&settings, changed, this, &SettingsFocusController::steppersChanged);
    for (auto changed : { &SettingsStore::ambientSoundChanged, &SettingsStore::ambientVolumeChanged })
        connect(&settings, changed, this, &SettingsFocusController::ambientChanged);
}

QVariantList SettingsFocusController::ambientChoices() const
{
    // The id is what gets stored and compared, the label is only shown. A stored id missing from
    // this table leaves no choice marked.
    const std::pair<QString, QString> options[] = { { u"none"_s, tr("Off") },
                                                    { u"rain"_s, tr("Rain") },
                                                    { u"stream"_s, tr("Stream") },
                                                    { u"cafe"_s, tr("Café") },
                                                    { u"whiteNoise"_s, tr("White noise") } };
    QList<MenuChoice> choices;
    for (const auto &[id, label] : options)
        choices.append(MenuChoice(label, id).markedCurrent(id == m_settings.ambientSound()));
    return MenuChoice::list(choices);
}

bool SettingsFocusController::hasAmbientSound() const
{
    // Only the exact id "none" counts as off; any other stored id counts as a sound, even one the
    // choices don't list.
    return m_settings.ambientSound() != u"none"_s;
}

QString SettingsFocusController::volumeText() const
{
    return PercentText::of(m_settings.ambientVolume());
}

void SettingsFocusController::step(Stepper stepper, int direction)
{
    const Range range = rangeOf(stepper);
    // Only the sign of the direction matters, and zero counts as down. The clamp comes after the
    // step: a pause grace of 290 goes up to 305 and is stored as 300, and a focus length of 200
    // goes down to 199 and is stored as 180.
    const qint64 value = valueOf(stepper) + (direction > 0 ? range.step : -range.step);
    store(stepper, std::clamp(value, range.minimum, range.maximum));
}

SettingsFocusController::Range SettingsFocusController::rangeOf(Stepper stepper)
{
    // Minutes for the three lengths, sessions for the interval, seconds for the pause grace: the
    // same units valueOf() reads and store() writes.
    switch (stepper) {
    case Stepper::FocusLength:
        return { 5, 180, 1 };
    case Stepper::ShortBreakLength:
    case Stepper::LongBreakLength:
        return { 1, 60, 1 };
    case Stepper::LongBreakEvery:
        return { 2, 8, 1 };
    case Stepper::PauseGrace:
        return { 0, 300, 15 };
    }
    // Reached only by a value outside the enum. With the 0 from valueOf(), it gives a stepper that
    // can move neither way.
    return { 0, 0, 1 };
}

qint64 SettingsFocusController::valueOf(Stepper stepper) const
{
    switch (stepper) {
    case Stepper::FocusLength:
        return m_settings.focusMinutes();
    case Stepper::ShortBreakLength:
        return m_settings.shortBreakMinutes();
    case Stepper::LongBreakLength:
        return m_settings.longBreakMinutes();
    case Stepper::LongBreakEvery:
        return m_settings.longBreakEvery();
    case Stepper::PauseGrace:
        return m_settings.pauseGraceSeconds();
    }
    return 0;
}

QString SettingsFocusController::labelOf(Stepper stepper, qint64 value) const
{
    switch (stepper) {
    case Stepper::FocusLength:
    case Stepper::ShortBreakLength:
    case Stepper::LongBreakLength:
        return tr("%1 min").arg(value);
    case Stepper::LongBreakEvery:
        return tr("%1 sessions").arg(value);
    case Stepper::PauseGrace:
        return tr("%1s").arg(value);
    }
    return {};
}

SettingsStepperState SettingsFocusController::stepperState(Stepper stepper) const
{
    const Range range = rangeOf(stepper);
    const qint64 value = valueOf(stepper);
    // The value is shown as stored, not clamped. At a focus length of 5 canDecrease is false; a
    // stored 200 still allows a decrease, and step() then brings it back into the range.
    return { .label = labelOf(stepper, value),
             .value = int(value),
             .minimum = int(range.minimum),
             .maximum = int(range.maximum),
             .step = int(range.step),
             .canDecrease = value > range.minimum,
             .canIncrease = value < range.maximum };
}

void SettingsFocusController::store(Stepper stepper, qint64 value)
{
    // Expects a value already clamped by step(). The lengths break out of the switch to reach the
    // engine below, and are stored first so that the new length is in place before resetDuration()
    // runs.
    switch (stepper) {
    case Stepper::FocusLength:
        m_settings.setFocusMinutes(value);
        break;
    case Stepper::ShortBreakLength:
        m_settings.setShortBreakMinutes(value);
        break;
    case Stepper::LongBreakLength:
        m_settings.setLongBreakMinutes(value);
        break;
    case Stepper::LongBreakEvery:
        m_settings.setLongBreakEvery(value);
        // The interval and the pause grace return here, so changing them doesn't reset the timer.
        return;
    case Stepper::PauseGrace:
        m_settings.setPauseGraceSeconds(value);
        return;
    }
    // A session under way keeps its length; an idle or finished timer shows the new one.
    if (m_engine.phase() == FocusEngine::Phase::Idle || m_engine.phase() == FocusEngine::Phase::Finished)
        m_engine.resetDuration();
}

void SettingsFocusController::setAutoStartNext(bool value)
{
    // The constructor relays no signal for this switch or the next two, so they are stored without
    // a notification from this class.
    m_settings.setAutoStartNext(value);
}

void SettingsFocusController::setCompletionSound(bool value)
{
    m_settings.setCompletionSound(value);
}

void SettingsFocusController::setShowMenuBarTimer(bool value)
{
    m_settings.setShowMenuBarTimer(value);
}

void SettingsFocusController::setAmbientSound(const QString &value)
{
    m_settings.setAmbientSound(value);
}

void SettingsFocusController::setAmbientVolume(double value)
{
    // Unlike the steppers, the volume has no range applied here and is passed on as given.
    m_settings.setAmbientVolume(value);
}
