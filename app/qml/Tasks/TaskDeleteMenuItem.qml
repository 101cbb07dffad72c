import QtQuick
import Quorvale

// The last entry of every task menu: moves the task to the Trash, drawn as a destructive step.
SymbolMenuItem {
    text: qsTr("Delete")
    symbol: "trash"
    destructive: true
}
