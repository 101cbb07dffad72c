import QtQuick
import QtQuick.Controls
import Quorvale

// The grove pages' card: a softly filled rounded rectangle with a faint edge.
Pane {
    padding: Theme.spacing2xl
    background: Rectangle {
        radius: Theme.radius3xl
        color: Theme.withAlpha(Theme.raisedColor, Theme.raisedOpacity)
        border.color: Theme.borderColor
    }
}
