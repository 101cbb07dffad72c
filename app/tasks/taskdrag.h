#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What views drag tasks as: the key drag sources offer and drop areas accept, and the text a
// task's drag carries, both from TaskDragPayload.
class TaskDrag : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString mimeType READ mimeType CONSTANT)

public:
    explicit TaskDrag(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    [[nodiscard]] static QString mimeType();
    // The payload of a drag of this task; empty for anything that is not a task.
    [[nodiscard]] Q_INVOKABLE static QString textOf(const QObject *task);
};
