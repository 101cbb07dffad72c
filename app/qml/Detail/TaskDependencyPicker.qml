import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The tasks that may block this one, narrowed by a search of their titles; a click adds one.
ColumnLayout {
    id: picker

    required property DependenciesController dependencies
    signal added

    spacing: 0

    // By row, not by delegate: the rows change as the search is typed, before the view lays
    // its delegates out again. Adding rebuilds the rows, so closing comes after it.
    function choose(row) {
        picker.dependencies.addCandidate(row)
        picker.added()
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: Theme.spacingLg
        spacing: Theme.spacingSm

        SymbolIcon {
            name: "magnifyingglass"
            size: Theme.footnoteSize
            color: Theme.secondaryTextColor
        }
        TextField {
            objectName: "pickerSearch"
            Layout.fillWidth: true
            placeholderText: qsTr("Search tasks")
            Accessible.name: qsTr("Search tasks")
            font.pixelSize: Theme.bodySize
            background: null
            padding: 0
            focus: true
            text: picker.dependencies.search
            onTextEdited: picker.dependencies.search = text
            Keys.onDownPressed: candidates.forceActiveFocus()
        }
    }
    Divider {}
    ListView {
        id: candidates

        objectName: "pickerCandidates"
        visible: count > 0
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(contentHeight + 12, 260)
        topMargin: Theme.spacingSm
        bottomMargin: Theme.spacingSm
        spacing: Theme.spacing2xs
        clip: true
        keyNavigationEnabled: true
        // The first row becomes current as the keys arrive, not as the picker opens, where its
        // unseen highlight would glide to the row's size while the popover shows.
        currentIndex: -1
        onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0)
            currentIndex = 0
        Keys.onReturnPressed: picker.choose(currentIndex)
        model: picker.dependencies.candidates
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: candidate

            required property string title
            required property string listName
            required property bool sameList
            required property int priority
            required property int index
            width: ListView.view.width
            leftPadding: Theme.spacingLg
            rightPadding: Theme.spacingLg
            topPadding: Theme.spacingXs
            bottomPadding: Theme.spacingXs
            highlighted: ListView.isCurrentItem && candidates.activeFocus
            onClicked: picker.choose(index)
            contentItem: RowLayout {
                spacing: Theme.spacingMd

                Rectangle {
                    width: Theme.frameSwatch
                    height: Theme.frameSwatch
                    radius: width / 2
                    color: "transparent"
                    border.width: 1.4
                    border.color: Theme.priorityColor(candidate.priority)
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1

                    BodyText {
                        Layout.fillWidth: true
                        text: candidate.title
                        elide: Text.ElideRight
                    }
                    Text {
                        visible: candidate.listName.length > 0
                        text: candidate.listName
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.captionSize
                        color: Theme.tertiaryTextColor
                    }
                }
                Text {
                    visible: candidate.sameList
                    text: qsTr("Same list")
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.captionSize
                    color: Theme.tertiaryTextColor
                }
            }
        }
    }
    SecondaryText {
        visible: candidates.count === 0
        Layout.fillWidth: true
        Layout.margins: Theme.spacingXl
        text: picker.dependencies.emptyPickerText
        font.pixelSize: Theme.bodySize
    }
}
