import QtQuick

// The widget program's views keep the same rules.
Rectangle {
    radius: 7
}
