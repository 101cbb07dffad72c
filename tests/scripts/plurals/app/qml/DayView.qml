import QtQuick

Text {
    text: qsTr("%n event(s)", "", 2) + qsTr("%n hour(s)", "", 4)
        + qsTranslate("Counter", "%n task(s)", "", 3) + qsTranslate("Counter", "%n year(s)", "", 5)
}
