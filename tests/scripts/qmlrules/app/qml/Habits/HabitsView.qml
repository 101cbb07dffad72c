import QtQuick

// A frame listed by its statement keeps its size; another size, or the same size given by another
// statement, still breaks the rule.
Column {
    Rectangle { implicitWidth: 96; implicitHeight: 96 }
    Rectangle { implicitWidth: 97; implicitHeight: 97 }
    Rectangle { width: 96; height: 96 }
}
