import QtQuick
import Quorvale

// The focus ring of a timeline's block, made only while the block has the keys: a week holds a
// hundred blocks, and most never take them.
Loader {
    anchors.fill: parent
    active: parent.activeFocus
    sourceComponent: FocusRing {
        shown: true
        targetRadius: Theme.radiusMd
    }
}
