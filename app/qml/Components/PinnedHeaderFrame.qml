import QtQuick

// Holds a list with a header pinned over its top. The list fills the frame, but what it draws is
// cut at the header's lower edge rather than hidden under it: the software renderer, which draws
// the window on hosts without a graphics card, forgets where an item was drawn once an opaque
// item hides it whole, and left the item drawn there.
Item {
    id: frame

    // The height of the header pinned over the list, 0 while none is.
    property real headerHeight
    // The list, which fills the frame (anchors.fill: parent).
    default property alias content: whole.data

    Item {
        id: below

        y: frame.headerHeight
        width: frame.width
        height: frame.height - y
        clip: true

        Item {
            id: whole

            y: -below.y
            width: frame.width
            height: frame.height
        }
    }
}
