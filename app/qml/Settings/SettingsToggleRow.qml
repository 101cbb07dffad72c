import QtQuick
import Quorvale

// A settings row whose control is a switch in the accent colour, named by the row's title.
SettingsRow {
    id: row

    property bool checked
    // The switch the user flipped; the owner writes the new value.
    signal toggled(bool on)

    describesControls: true

    StyledSwitch {
        objectName: row.objectName.length > 0 ? row.objectName + "Switch" : ""
        checked: row.checked
        helpText: row.title
        Accessible.name: row.title
        Accessible.description: row.help
        onToggled: row.toggled(checked)
    }
}
