import QtQuick

// A frame listed at its own size keeps that size; another size still breaks the rule.
Column {
    Rectangle { implicitWidth: 96; implicitHeight: 96 }
    Rectangle { implicitWidth: 97; implicitHeight: 97 }
}
