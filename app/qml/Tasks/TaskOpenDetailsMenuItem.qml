import QtQuick
import Quorvale

// The entry of every task menu that opens the task's detail panel; the menu says how.
SymbolMenuItem {
    text: qsTr("Open Details")
    symbol: "sidebar.right"
}
