import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The header of one day of the agenda, pinned while the day's rows scroll under it.
Rectangle {
    id: header

    required property string section
    required property CalendarAgendaController agenda
    // The copy pinned over the list repeats the list's own header of that day, which a screen
    // reader meets with the day's rows: the copy is drawn only.
    property bool pinned: false
    readonly property bool today: agenda.isToday(section)

    objectName: "agendaDayHeader"
    // A reader meets the day as one heading, its name and date; the "Today" mark adds nothing
    // to a name that already says it.
    Accessible.role: Accessible.Heading
    Accessible.name: qsTr("%1, %2").arg(weekday.text).arg(date.text)
    Accessible.ignored: pinned
    implicitHeight: line.implicitHeight + Theme.spacingXl
    color: Theme.windowColor

    RowLayout {
        id: line

        anchors.fill: parent
        anchors.leftMargin: Theme.spacing4xl
        anchors.rightMargin: Theme.spacing4xl
        spacing: Theme.spacingMd

        Label {
            id: weekday

            objectName: "weekdayLabel"
            Accessible.ignored: true
            text: header.agenda.weekdayLabel(header.section)
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodySize
            font.weight: Font.DemiBold
            color: header.today ? Theme.accentColor : Theme.textColor
        }
        SecondaryText {
            id: date

            Accessible.ignored: true
            text: header.agenda.dateLabel(header.section)
            font.pixelSize: Theme.subheadlineSize
        }
        Item {
            Layout.fillWidth: true
        }
        Label {
            visible: header.today
            Accessible.ignored: true
            leftPadding: Theme.spacingMd
            rightPadding: Theme.spacingMd
            topPadding: Theme.spacing2xs
            bottomPadding: Theme.spacing2xs
            text: qsTr("Today")
            font.pixelSize: Theme.captionSize
            font.weight: Font.DemiBold
            color: Theme.accentColor
            background: Rectangle {
                radius: height / 2
                color: Theme.accentWash
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.separatorColor
    }
}
