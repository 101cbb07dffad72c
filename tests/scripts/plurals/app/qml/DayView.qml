import QtQuick

Text {
    text: qsTr("%n event(s)", "", 2) + qsTr("%n hour(s)", "", 4)
}
