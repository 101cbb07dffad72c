import QtQuick
import QtQuick.Layouts
import Quorvale

// What the window opens to, whether Quorvale opens at login, which optional sections exist, where
// quick-add tasks land and the first day of the week; every change is stored at once.
ColumnLayout {
    id: tab

    readonly property SettingsGeneralController general: SettingsSheet.general

    spacing: Theme.spacing4xl

    SettingsSection {
        title: qsTr("Startup")
        footer: qsTr("Choose what Quorvale shows when you open it.")

        SettingsRow {
            title: qsTr("Open to")
            systemImage: "house"

            SettingsPicker {
                objectName: "startupSectionPicker"
                Accessible.name: qsTr("Open to")
                choices: tab.general.startupChoices
                onChosen: value => tab.general.setStartupSection(value)
            }
        }
        SettingsRowDivider {}
        SettingsRow {
            title: qsTr("Default smart list")
            subtitle: qsTr("Selected in the Tasks sidebar at launch.")
            systemImage: "line.3.horizontal.decrease.circle"

            SettingsPicker {
                objectName: "startupSmartListPicker"
                Accessible.name: qsTr("Default smart list")
                choices: tab.general.smartListChoices
                onChosen: value => tab.general.setStartupSmartList(value)
            }
        }
        SettingsRowDivider {
            visible: tab.general.hasLoginEntries
        }
        SettingsToggleRow {
            objectName: "openAtLogin"
            visible: tab.general.hasLoginEntries
            title: qsTr("Open at login")
            subtitle: tab.general.loginSubtitle
            systemImage: "sunrise"
            checked: tab.general.opensAtLogin
            onToggled: on => tab.general.setOpensAtLogin(on)
        }
    }
    SettingsSection {
        title: qsTr("Features")
        footer: qsTr("Hiding a section removes it from the sidebar, menus, and tray. Your data stays put and comes right back when you re-enable it.")

        SettingsToggleRow {
            objectName: "habitsFeature"
            title: qsTr("Habits")
            subtitle: qsTr("Habit tracking with streaks and check-ins.")
            systemImage: "leaf"
            checked: Settings.habitsEnabled
            onToggled: on => tab.general.setHabitsEnabled(on)
        }
        SettingsRowDivider {}
        SettingsToggleRow {
            objectName: "matrixFeature"
            title: qsTr("Eisenhower Matrix")
            subtitle: qsTr("The urgent/important priority quadrants.")
            systemImage: "square.grid.2x2"
            checked: Settings.matrixEnabled
            onToggled: on => tab.general.setMatrixEnabled(on)
        }
    }
    SettingsSection {
        title: qsTr("Quick Add")

        SettingsRow {
            title: qsTr("Add new tasks to")
            subtitle: qsTr("Where Ctrl+N tasks land when no list is chosen.")
            systemImage: "plus.circle"

            SettingsPicker {
                objectName: "quickAddPicker"
                Accessible.name: qsTr("Add new tasks to")
                choices: tab.general.quickAddChoices
                onChosen: value => tab.general.setQuickAddDefaultsToCurrentList(value)
            }
        }
    }
    SettingsSection {
        title: qsTr("Calendar")
        footer: qsTr("Applied across calendar, week, and habit views.")

        SettingsRow {
            title: qsTr("Start week on")
            systemImage: "calendar"

            SettingsSegmented {
                objectName: "firstWeekdayPicker"
                Accessible.name: qsTr("Start week on")
                choices: tab.general.weekdayChoices
                onChosen: value => tab.general.setFirstWeekday(value)
            }
        }
    }
}
