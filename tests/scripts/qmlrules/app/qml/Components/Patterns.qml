import QtQuick

// A regular expression whose brace stands alone: the object it seems to close ends the file early.
Item {
    readonly property var closingBrace: /}/
}
