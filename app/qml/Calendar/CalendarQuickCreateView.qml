import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The field that makes a task on a picked day or slot: type its title, Return adds it to the
// Inbox and closes.
FocusScope {
    id: view

    property date date
    property bool hasTime: false

    // Return was pressed: the task was made, or nothing was typed.
    signal done

    // Wider with larger text, so its fields and buttons keep inside.
    implicitWidth: Math.round(260 * Math.max(1, Theme.textScale))
    implicitHeight: column.implicitHeight + Theme.spacingXl * 2

    CalendarQuickCreateController {
        id: controller

        date: view.date
        hasTime: view.hasTime
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: Theme.spacingXl
        spacing: Theme.spacingMd

        RowLayout {
            spacing: Theme.spacingMd

            SymbolIcon {
                name: "plus.circle.fill"
                size: Theme.symbolLg
                color: Theme.accentColor
            }
            StyledTextField {
                id: titleField

                objectName: "quickCreateTitle"
                Layout.fillWidth: true
                placeholderText: qsTr("New task")
                Accessible.name: qsTr("New task")
                focus: true
                onAccepted: {
                    controller.create(text);
                    text = "";
                    view.done();
                }
            }
        }
        RowLayout {
            spacing: Theme.spacingXs

            SymbolIcon {
                name: controller.symbol
                size: Theme.captionSize
                color: Theme.secondaryTextColor
            }
            CaptionText {
                objectName: "quickCreateDate"
                text: controller.dateLabel
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 12
            }
            CaptionText {
                text: qsTr("⏎ to add")
                opacity: 0.7
            }
        }
    }
}
