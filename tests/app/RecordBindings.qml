import QtQml

// Binds to one field of every kind a record shows, and tries to write one.
QtObject {
    required property QtObject task
    required property QtObject source

    readonly property string title: task.title
    readonly property bool isCompleted: task.isCompleted
    readonly property int priority: task.priority
    readonly property real sortOrder: task.sortOrder
    readonly property bool createdAtIsDate: task.createdAt instanceof Date
    readonly property var createdAt: task.createdAt
    readonly property bool dueDateIsDate: task.dueDate instanceof Date
    readonly property var dueDate: task.dueDate
    readonly property bool completedAtIsUndefined: task.completedAt === undefined
    readonly property var durationMinutes: task.durationMinutes
    readonly property string durationMinutesType: typeof task.durationMinutes
    readonly property bool startDateIsUndefined: task.startDate === undefined
    readonly property string taskID: task.id
    readonly property var assigneeID: task.assigneeID
    readonly property bool creatorIDIsUndefined: task.creatorID === undefined
    readonly property var attachmentPaths: task.attachmentPaths
    readonly property int attachmentCount: task.attachmentPaths.length
    readonly property var dependencyIDs: task.dependencyIDs
    readonly property string listName: task.list ? task.list.name : "no list"
    readonly property bool parentIsNull: task.parentTask === null
    readonly property var tagNames: Array.from(task.tags, tag => tag.name)
    readonly property int subtaskCount: task.subtasks.length
    readonly property string subtaskParentTitle: task.subtasks[0].parentTask.title
    readonly property string commentText: task.comments.length > 0 ? task.comments[0].text : ""

    function rename() {
        task.title = "Renamed from QML";
    }

    // Reads a record that a C++ call returns and lets go of it at once.
    function readReturnedRecord() {
        return source.firstTask().title;
    }
}
