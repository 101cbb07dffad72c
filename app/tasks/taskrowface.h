#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A tag's capsule under a task: "#name" in the tag's colour.
struct TaskTagChip {
    Q_GADGET
    QML_VALUE_TYPE(taskTagChip)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QColor color MEMBER color)
public:
    QString text;
    QColor color;

    friend bool operator==(const TaskTagChip &, const TaskTagChip &) = default;
};

// What a task row or board card shows besides the task's own fields, worked out for one task in
// one view. An empty text means the element is not shown.
struct TaskRowFace {
    Q_GADGET
    QML_VALUE_TYPE(taskRowFace)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString spokenDescription MEMBER spokenDescription)
    Q_PROPERTY(bool isSelected MEMBER isSelected)
    Q_PROPERTY(bool hasSubtasks MEMBER hasSubtasks)
    Q_PROPERTY(bool isBlocked MEMBER isBlocked)
    Q_PROPERTY(QString checkboxHelp MEMBER checkboxHelp)
    Q_PROPERTY(QString cardCheckboxHelp MEMBER cardCheckboxHelp)
    Q_PROPERTY(QString checkboxName MEMBER checkboxName)
    Q_PROPERTY(bool hasMetadata MEMBER hasMetadata)
    Q_PROPERTY(QString startLabel MEMBER startLabel)
    Q_PROPERTY(QString startHelp MEMBER startHelp)
    Q_PROPERTY(QString dueLabel MEMBER dueLabel)
    Q_PROPERTY(bool dueOverdue MEMBER dueOverdue)
    Q_PROPERTY(bool dueToday MEMBER dueToday)
    Q_PROPERTY(QString repeatHelp MEMBER repeatHelp)
    Q_PROPERTY(QString blockedHelp MEMBER blockedHelp)
    Q_PROPERTY(QString progressText MEMBER progressText)
    Q_PROPERTY(QString progressHelp MEMBER progressHelp)
    Q_PROPERTY(bool hasNotes MEMBER hasNotes)
    /// TaskTagChip values, in name order.
    Q_PROPERTY(QVariantList tags MEMBER tags)
    Q_PROPERTY(bool hasAssignee MEMBER hasAssignee)
    Q_PROPERTY(QString assigneeInitials MEMBER assigneeInitials)
    /// Invalid when the assignee is no known account.
    Q_PROPERTY(QColor assigneeColor MEMBER assigneeColor)
    Q_PROPERTY(QString assigneeHelp MEMBER assigneeHelp)
    Q_PROPERTY(QString sharedHelp MEMBER sharedHelp)
    Q_PROPERTY(QString listName MEMBER listName)
    Q_PROPERTY(QString listIcon MEMBER listIcon)
    Q_PROPERTY(bool showsFlag MEMBER showsFlag)
    Q_PROPERTY(bool hasFooter MEMBER hasFooter)
public:
    QString title;
    // What a screen reader says after the title.
    QString spokenDescription;
    bool isSelected = false;
    bool hasSubtasks = false;
    // Open and held by an open blocker.
    bool isBlocked = false;
    QString checkboxHelp;
    QString cardCheckboxHelp;
    // What a screen reader calls the checkbox: what a press does to which task.
    QString checkboxName;

    // The line under the title.
    bool hasMetadata = false;
    QString startLabel;
    QString startHelp;
    QString dueLabel;
    bool dueOverdue = false;
    bool dueToday = false;
    QString repeatHelp;
    QString blockedHelp;
    QString progressText;
    QString progressHelp;
    bool hasNotes = false;
    QVariantList tags;

    // The marks at the row's end.
    bool hasAssignee = false;
    QString assigneeInitials;
    QColor assigneeColor;
    QString assigneeHelp;
    QString sharedHelp;
    QString listName;
    QString listIcon;

    // The board card's footer.
    bool showsFlag = false;
    bool hasFooter = false;
};
