import QtQuick

// One line of text from outside or from the controller, cut short with an ellipsis.
Text {
    textFormat: Text.PlainText
    maximumLineCount: 1
    elide: Text.ElideRight
}
