import QtQuick
import Quorvale

// Scrolls a flickable so that the item inside it that takes the keys shows whole: Tab moves
// through content longer than the view and never stops on something out of sight.
Connections {
    id: scroller

    // A ScrollView's flickable is its contentItem.
    required property Flickable flickable
    // Room left between the item and the view's edge.
    property real margin: Theme.spacingMd

    function isInside(item) {
        for (let at = item; at; at = at.parent) {
            if (at === flickable.contentItem)
                return true;
        }
        return false;
    }

    target: flickable.Window.window
    function onActiveFocusItemChanged() {
        const item = flickable.Window.activeFocusItem;
        if (!item || !isInside(item))
            return;
        const top = item.mapToItem(flickable.contentItem, 0, 0).y - margin;
        const bottom = top + item.height + 2 * margin;
        const highest = flickable.originY - flickable.topMargin;
        const lowest = Math.max(highest, flickable.originY + flickable.contentHeight + flickable.bottomMargin - flickable.height);
        if (top < flickable.contentY)
            flickable.contentY = Math.max(highest, top);
        else if (bottom > flickable.contentY + flickable.height)
            flickable.contentY = Math.min(lowest, Math.max(highest, bottom - flickable.height));
    }
}
