import QtQuick
import QtQuick.Controls
import Quorvale

// A pop-up menu on a raised rounded panel, holding StyledMenuItem rows; a sub-menu's row is one
// too. It is as wide as its widest row, so no entry is cut.
Menu {
    id: menu

    readonly property real widestRow: {
        let widest = 0;
        for (let i = 0; i < count; ++i) {
            const row = itemAt(i);
            if (row && row.visible)
                widest = Math.max(widest, row.implicitWidth);
        }
        return widest;
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, widestRow + leftPadding + rightPadding)
    padding: 5
    delegate: StyledMenuItem {}

    background: Rectangle {
        implicitWidth: 200
        radius: 10
        color: Theme.raisedColor
        border.color: Theme.separatorColor
    }
}
