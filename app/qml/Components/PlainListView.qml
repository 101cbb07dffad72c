import QtQuick

// A list without a current row, for rows that take clicks and keys themselves. A ListView makes
// its first row current, again with each new model, and gives it an unseen highlight that glides
// to the row's size at 400 px/s whenever the rows are laid out: the window then keeps drawing for
// a second or more after it looks still.
ListView {
    currentIndex: -1
    keyNavigationEnabled: false
    onModelChanged: currentIndex = -1
}
