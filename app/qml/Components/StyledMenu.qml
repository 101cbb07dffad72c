import QtQuick
import QtQuick.Controls
import Quorvale

// A pop-up menu on a raised rounded panel, holding StyledMenuItem rows; a sub-menu's row is one
// too.
Menu {
    // As wide as its widest row, so that no entry is cut short.
    width: {
        let widest = implicitWidth;
        for (let i = 0; i < count; ++i) {
            const row = itemAt(i);
            if (row)
                widest = Math.max(widest, row.implicitWidth + leftPadding + rightPadding);
        }
        return widest;
    }
    padding: 5
    delegate: StyledMenuItem {}

    background: Rectangle {
        implicitWidth: 200
        radius: 10
        color: Theme.raisedColor
        border.color: Theme.separatorColor
    }
}
