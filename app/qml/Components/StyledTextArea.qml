import QtQuick
import QtQuick.Controls

// A text area whose Tab and Shift+Tab move the keys on, as every other field does, instead of
// typing a tab: titles, notes and comments never hold one, and the keyboard never gets stuck in it.
TextArea {
    Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
}
