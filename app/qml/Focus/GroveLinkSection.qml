import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// What the next focus session is for: a task, a subject and a project.
ColumnLayout {
    spacing: Theme.spacingLg

    GroveLinksController {
        id: links
    }

    GroveMenuButton {
        id: taskButton
        objectName: "taskMenuButton"
        Layout.alignment: Qt.AlignHCenter
        text: links.taskLabel
        active: links.hasTaskLink
        helpText: qsTr("Link a task to this focus session")
        onClicked: taskMenu.built().popup(taskButton, 0, taskButton.height + 4)
        picture: SymbolIcon {
            name: "scope"
            size: Theme.subheadlineSize
            color: links.hasTaskLink ? Theme.accentColor : Theme.secondaryTextColor
        }

        // Built the first time it opens.
        DeferredLoader {
            id: taskMenu

            sourceComponent: StyledMenu {
                id: taskList

                // The candidates read every task: only while the menu is open.
                property bool listing: false

                objectName: "taskMenu"
                onAboutToShow: listing = true
                onClosed: listing = false

                StyledMenuItem {
                    visible: taskEntries.count === 0
                    height: visible ? implicitHeight : 0
                    enabled: false
                    text: qsTr("No tasks due today or in Inbox")
                }
                Repeater {
                    id: taskEntries

                    model: taskList.listing ? links.tasks : []
                    StyledMenuItem {
                        required property var modelData
                        objectName: "linkTaskItem"
                        text: modelData.label
                        checkable: true
                        checked: modelData.isCurrent
                        // Closing the menu ends its listing, and with it this entry: what the entry
                        // knows is read before it goes.
                        onTriggered: {
                            const controller = links;
                            const task = modelData.value;
                            taskList.close();
                            controller.linkTask(task);
                        }
                    }
                }
                StyledMenuSeparator {
                    visible: links.canClearTask
                    height: visible ? implicitHeight : 0
                }
                StyledMenuItem {
                    visible: links.canClearTask
                    height: visible ? implicitHeight : 0
                    text: qsTr("Clear linked task")
                    onTriggered: links.clearTask()
                }
            }
        }
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: Theme.spacingLg

        Rectangle {
            implicitWidth: subjectRow.implicitWidth + Theme.spacingXl * 2
            implicitHeight: subjectRow.implicitHeight + Theme.spacingXs * 2
            radius: height / 2
            color: Theme.faintWash

            Row {
                id: subjectRow
                anchors.centerIn: parent
                spacing: Theme.spacingSm
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "text.book.closed"
                    size: Theme.subheadlineSize
                    color: links.subject.length > 0 ? Theme.accentColor : Theme.secondaryTextColor
                }
                TextField {
                    objectName: "subjectField"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 130
                    padding: 0
                    background: null
                    placeholderText: qsTr("Subject")
                    text: links.subject
                    onTextEdited: links.subject = text
                    font.pixelSize: Theme.bodySize
                    Accessible.name: qsTr("Session subject")
                }
                AbstractButton {
                    id: recentButton
                    visible: links.recentSubjects.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: Theme.frameCheck
                    implicitHeight: Theme.frameCheck
                    Accessible.name: qsTr("Recent subjects")
                    PlainToolTip {
                        visible: recentButton.hovered
                        text: qsTr("Recent subjects")
                    }
                    onClicked: recentMenu.built().popup(recentButton, 0, recentButton.height + 4)
                    contentItem: SymbolIcon {
                        name: "chevron.down"
                        size: Theme.symbolXs
                        color: Theme.secondaryTextColor
                    }

                    // Built the first time it opens.
                    DeferredLoader {
                        id: recentMenu

                        sourceComponent: StyledMenu {
                            Repeater {
                                model: links.recentSubjects
                                StyledMenuItem {
                                    required property string modelData
                                    text: modelData
                                    onTriggered: links.subject = modelData
                                }
                            }
                            StyledMenuSeparator {
                                visible: links.subject.length > 0
                                height: visible ? implicitHeight : 0
                            }
                            StyledMenuItem {
                                visible: links.subject.length > 0
                                height: visible ? implicitHeight : 0
                                text: qsTr("Clear subject")
                                onTriggered: links.subject = ""
                            }
                        }
                    }
                }
            }
        }
        GroveMenuButton {
            id: projectButton
                text: links.projectLabel
            active: links.hasProjectLink
            helpText: qsTr("Attribute this session to a project for stats")
            onClicked: projectMenu.built().popup(projectButton, 0, projectButton.height + 4)
            picture: SymbolIcon {
                name: "folder"
                size: Theme.subheadlineSize
                color: links.hasProjectLink ? Theme.accentColor : Theme.secondaryTextColor
            }

            // Built the first time it opens.
            DeferredLoader {
                id: projectMenu

                sourceComponent: StyledMenu {
                    id: projectList

                    StyledMenuItem {
                        visible: links.projects.length === 0
                        height: visible ? implicitHeight : 0
                        enabled: false
                        text: qsTr("No projects yet")
                    }
                    Repeater {
                        model: links.projects
                        StyledMenuItem {
                            required property var modelData
                            text: modelData.label
                            checkable: true
                            checked: modelData.isCurrent
                            onTriggered: {
                                projectList.close();
                                links.linkProject(modelData.value);
                            }
                        }
                    }
                    StyledMenuSeparator {
                        visible: links.canClearProject
                        height: visible ? implicitHeight : 0
                    }
                    StyledMenuItem {
                        visible: links.canClearProject
                        height: visible ? implicitHeight : 0
                        text: qsTr("Clear project")
                        onTriggered: links.clearProject()
                    }
                }
            }
        }
    }
}
