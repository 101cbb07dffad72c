import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The focus timer's preferences: lengths, behaviour and the background sound.
ColumnLayout {
    id: tab

    readonly property SettingsFocusController focusSettings: SettingsSheet.focus

    spacing: Theme.spacing4xl

    SettingsSection {
        title: qsTr("Timer")

        SettingsRow {
            title: qsTr("Focus")
            systemImage: "brain.head.profile"

            SettingsStepper {
                objectName: "focusLengthStepper"
                Accessible.name: qsTr("Focus, in minutes")
                stepperState: tab.focusSettings.focusLength
                kind: SettingsFocusController.FocusLength
            }
        }
        SettingsRowDivider {}
        SettingsRow {
            title: qsTr("Short break")
            systemImage: "cup.and.saucer"

            SettingsStepper {
                objectName: "shortBreakStepper"
                Accessible.name: qsTr("Short break, in minutes")
                stepperState: tab.focusSettings.shortBreakLength
                kind: SettingsFocusController.ShortBreakLength
            }
        }
        SettingsRowDivider {}
        SettingsRow {
            title: qsTr("Long break")
            systemImage: "figure.walk"

            SettingsStepper {
                objectName: "longBreakStepper"
                Accessible.name: qsTr("Long break, in minutes")
                stepperState: tab.focusSettings.longBreakLength
                kind: SettingsFocusController.LongBreakLength
            }
        }
        SettingsRowDivider {}
        SettingsRow {
            title: qsTr("Long break after")
            systemImage: "repeat"

            SettingsStepper {
                objectName: "longBreakEveryStepper"
                Accessible.name: qsTr("Long break after, in sessions")
                stepperState: tab.focusSettings.longBreakEvery
                kind: SettingsFocusController.LongBreakEvery
            }
        }
    }
    SettingsSection {
        title: qsTr("Behavior")

        SettingsToggleRow {
            objectName: "autoStartNext"
            title: qsTr("Auto-start next session")
            subtitle: qsTr("Begin the next focus or break automatically.")
            systemImage: "play.circle"
            checked: Settings.autoStartNext
            onToggled: on => tab.focusSettings.setAutoStartNext(on)
        }
        SettingsRowDivider {}
        SettingsToggleRow {
            objectName: "completionSound"
            title: qsTr("Completion sound")
            systemImage: "bell"
            checked: Settings.completionSound
            onToggled: on => tab.focusSettings.setCompletionSound(on)
        }
        SettingsRowDivider {}
        SettingsRow {
            title: qsTr("Pause grace")
            subtitle: qsTr("Allowed pause before a session counts as interrupted.")
            systemImage: "pause.circle"

            SettingsStepper {
                objectName: "pauseGraceStepper"
                Accessible.name: qsTr("Pause grace, in seconds")
                stepperState: tab.focusSettings.pauseGrace
                kind: SettingsFocusController.PauseGrace
            }
        }
        SettingsRowDivider {}
        SettingsToggleRow {
            objectName: "showMenuBarTimer"
            title: qsTr("Show tray timer")
            subtitle: qsTr("The icon in the tray, with the time left of a session. When it's off, reminders and the timer go on after the window closes.")
            systemImage: "menubar.rectangle"
            checked: Settings.showMenuBarTimer
            onToggled: on => tab.focusSettings.setShowMenuBarTimer(on)
        }
    }
    SettingsSection {
        title: qsTr("Ambient Sound")

        SettingsRow {
            title: qsTr("Background sound")
            systemImage: "speaker.wave.2"

            SettingsPicker {
                objectName: "ambientPicker"
                Accessible.name: qsTr("Background sound")
                choices: tab.focusSettings.ambientChoices
                onChosen: value => tab.focusSettings.setAmbientSound(value)
            }
        }
        SettingsRowDivider {
            visible: tab.focusSettings.hasAmbientSound
        }
        SettingsRow {
            objectName: "volumeRow"
            visible: tab.focusSettings.hasAmbientSound
            title: qsTr("Volume")
            systemImage: "dial.medium"

            StyledSlider {
                objectName: "volumeSlider"
                Layout.preferredWidth: 150
                Accessible.name: qsTr("Volume")
                from: 0
                to: 1
                value: Settings.ambientVolume
                onMoved: tab.focusSettings.setAmbientVolume(value)
            }
            SecondaryText {
                Layout.preferredWidth: 40
                horizontalAlignment: Text.AlignRight
                text: tab.focusSettings.volumeText
                font.pixelSize: Theme.subheadlineSize
            }
        }
    }
}
