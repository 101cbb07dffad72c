import QtQuick
import QtQuick.Layouts
import Quorvale

// Stands in for the Calendar tab of the settings sheet until it is built.
ColumnLayout {
    spacing: 18

    SettingsSection {
        SettingsRow {
            title: qsTr("Calendar")
            subtitle: qsTr("These settings are still to come.")
            systemImage: "calendar"
        }
    }
}
