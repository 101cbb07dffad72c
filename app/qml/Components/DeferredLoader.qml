import QtQuick

// Builds the view its source names the first time `needed` holds, or built() asks for it, and
// keeps it from then on. Naming the file rather than the type keeps the view, and every type it
// uses, out of the window's start: nothing of it is read or built until it is first wanted.
Loader {
    property bool needed

    // The view, built now if it was not yet; a sheet opens with `host.built().open()`.
    function built() {
        active = true;
        return item;
    }

    active: false
    onNeededChanged: {
        if (needed)
            active = true;
    }
    Component.onCompleted: {
        if (needed)
            active = true;
    }
}
