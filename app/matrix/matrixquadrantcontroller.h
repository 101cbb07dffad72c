#pragma once

#include "app/models/livequerymodel.h"
#include "core/services/matrix/matrixquadrant.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ModelContext;
class TaskItem;

// One quadrant of the matrix: what its header says, its tasks in matrix order, followed live, and
// the row the keys are on while its list has them.
class MatrixQuadrantController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the matrix")
    Q_PROPERTY(int position READ position CONSTANT)
    /// The task priority the quadrant holds, which also gives its colour.
    Q_PROPERTY(int priority READ priority CONSTANT)
    Q_PROPERTY(QString numeral READ numeral CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    /// What a screen reader calls the quadrant's add field: "Add task to Do First".
    Q_PROPERTY(QString addFieldName READ addFieldName CONSTANT)
    Q_PROPERTY(QString emptySymbol READ emptySymbol CONSTANT)
    Q_PROPERTY(LiveQueryModel *tasks READ tasks CONSTANT)
    /// The row the list's keys act on; -1 until the keys first come in. It stays on its task as
    /// rows come and go, and when the task leaves it goes to the row that took its place.
    Q_PROPERTY(int currentRow READ currentRow NOTIFY currentRowChanged)

public:
    // tasks: the quadrant's tasks in matrix order when it is made, which it follows from then on.
    MatrixQuadrantController(MatrixQuadrant quadrant, ModelContext &context, const QList<TaskItem *> &tasks,
                             QObject *parent = nullptr);

    [[nodiscard]] MatrixQuadrant quadrant() const { return m_quadrant; }
    [[nodiscard]] int position() const { return int(m_quadrant); }
    [[nodiscard]] int priority() const;
    [[nodiscard]] QString numeral() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString addFieldName() const;
    [[nodiscard]] QString emptySymbol() const;
    [[nodiscard]] LiveQueryModel *tasks() { return &m_tasks; }
    // The sort order of a task added here.
    [[nodiscard]] double nextSortOrder() const;

    [[nodiscard]] int currentRow() const { return m_currentRow; }
    // Moves the current row by step rows, stopping at the ends; with none yet, the first row
    // becomes current whatever the step.
    Q_INVOKABLE void moveCurrent(int step);

Q_SIGNALS:
    void currentRowChanged();

private:
    void followRows();
    void setCurrent(int row);

    MatrixQuadrant m_quadrant;
    LiveQueryModel m_tasks;
    int m_currentRow = -1;
    QPointer<PersistentModel> m_current;
};
