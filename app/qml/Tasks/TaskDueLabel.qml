import QtQuick
import Quorvale

// A task's due date as rows and cards show it: red when overdue, the accent when due today.
Text {
    required property var face

    visible: face.dueLabel.length > 0
    text: face.dueLabel
    textFormat: Text.PlainText
    color: face.dueOverdue ? Theme.destructiveColor : (face.dueToday ? Theme.accentColor : Theme.secondaryTextColor)
}
