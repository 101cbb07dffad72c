import QtQuick
import Quorvale

// The step indicator of the first-run sheet: the current step is a wide capsule.
Row {
    id: dots

    property int count: 3
    property int current: 0
    property color accent
    property color inactiveColor
    property string label
    property bool reduceMotion: false

    spacing: Theme.spacingMd
    Accessible.role: Accessible.Indicator
    Accessible.name: label

    Repeater {
        model: dots.count
        Rectangle {
            required property int index
            readonly property bool isCurrent: index === dots.current
            height: 6
            radius: height / 2
            width: isCurrent ? 18 : 6
            color: isCurrent ? dots.accent : Theme.withAlpha(dots.inactiveColor, Theme.inactiveDotOpacity)
            Accessible.ignored: true
            Behavior on width { enabled: !dots.reduceMotion; NumberAnimation { duration: Theme.relaxedDuration; easing.type: Easing.OutBack } }
            Behavior on color { enabled: !dots.reduceMotion; ColorAnimation { duration: Theme.relaxedDuration } }
        }
    }
}
