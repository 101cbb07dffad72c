import QtQuick
import QtQuick.Layouts
import Quorvale

// Stands in for the Sync tab of the settings sheet until it is built.
ColumnLayout {
    spacing: 18

    SettingsSection {
        SettingsRow {
            title: qsTr("Sync")
            subtitle: qsTr("These settings are still to come.")
            systemImage: "arrow.triangle.2.circlepath"
        }
    }
}
