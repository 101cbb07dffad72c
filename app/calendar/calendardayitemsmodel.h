#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The items one day shows in a timeline column (placed blocks) or in its all-day cell (chips):
// tasks, imported events and busy blocks, each row with its record and what the view draws,
// computed in C++. A More row stands for the items that found no lane: its title is "+N".
class CalendarDayItemsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the day's controller")

public:
    enum class Kind { Task, Event, Busy, More };
    Q_ENUM(Kind)

    struct Row {
        Kind kind = Kind::Task;
        QPointer<QObject> object;
        QString id;
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        QColor color;
        QString title;
        QString timeText;
        QString toolTip;
        QString symbol;
        bool showsTime = false;
        bool showsMarks = false;
        int titleLines = 1;
        bool isShared = false;
        bool hasAssignee = false;
        QPointer<QObject> assignee;
        bool isCompleted = false;

        friend bool operator==(const Row &, const Row &) = default;
    };

    enum Role {
        KindRole = Qt::UserRole + 1,
        ObjectRole,
        ItemIdRole,
        XRole,
        YRole,
        WidthRole,
        HeightRole,
        ColorRole,
        TitleRole,
        TimeTextRole,
        ToolTipRole,
        SymbolRole,
        ShowsTimeRole,
        ShowsMarksRole,
        TitleLinesRole,
        IsSharedRole,
        HasAssigneeRole,
        AssigneeRole,
        IsCompletedRole,
    };
    Q_ENUM(Role)

    explicit CalendarDayItemsModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<Row> &rows() const { return m_rows; }
    // Keeps the rows of the items that stay, so their delegates (and an open editor) stay: the
    // model removes the items that went and inserts those that came.
    void setRows(const QList<Row> &rows);

private:
    QList<Row> m_rows;
};
