#pragma once

#include "app/models/monthgridmodel.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

// The six weeks of a small month of the year view, painted as one image: the month's day numbers,
// today's number on its circle and a dot under each day with a task or an event. A year shows
// hundreds of days, and an item for each number and dot was what made the year slow to draw.
// The image is painted once and handed to the scene graph as it stands: a painted item's image was
// made, then copied as the painting began, and a year's first frame spent a third of its time
// on that memory.
class SmallMonthWeeksItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(SmallMonthWeeks)
    /// The month drawn, with its today and busy days.
    Q_PROPERTY(MonthGridModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QFont font MEMBER m_font WRITE setFont NOTIFY lookChanged)
    Q_PROPERTY(QColor textColor MEMBER m_text WRITE setTextColor NOTIFY lookChanged)
    Q_PROPERTY(QColor accentColor MEMBER m_accent WRITE setAccentColor NOTIFY lookChanged)
    Q_PROPERTY(QColor onAccentColor MEMBER m_onAccent WRITE setOnAccentColor NOTIFY lookChanged)
    Q_PROPERTY(QColor dotColor MEMBER m_dot WRITE setDotColor NOTIFY lookChanged)

public:
    static constexpr int weeks = MonthGridModel::cellCount / 7;
    static constexpr qreal cellHeight = 19;
    static constexpr qreal rowStep = cellHeight + 3;
    // The weeks' height, by which a year places its small months before any of them is built.
    enum Metrics { WeeksHeight = int(weeks * rowStep - (rowStep - cellHeight)) };
    Q_ENUM(Metrics)

    explicit SmallMonthWeeksItem(QQuickItem *parent = nullptr);

    [[nodiscard]] MonthGridModel *model() const { return m_days; }
    void setModel(MonthGridModel *days);
    void setFont(const QFont &font);
    void setTextColor(const QColor &color);
    void setAccentColor(const QColor &color);
    void setOnAccentColor(const QColor &color);
    void setDotColor(const QColor &color);

    // Today's circle in the item, or an empty rectangle when the month does not hold today.
    [[nodiscard]] QRectF todayMark() const;

    void paint(QPainter *painter) const;

Q_SIGNALS:
    void modelChanged();
    void lookChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;

private:
    template<typename T> void setLook(T &member, const T &value)
    {
        if (std::exchange(member, value) != value)
            Q_EMIT lookChanged();
    }
    [[nodiscard]] QRectF numberBox(int cell) const;
    // The day's number, empty for a day of another month.
    [[nodiscard]] QString numberAt(int cell) const;
    [[nodiscard]] QFont todayFont() const;

    QPointer<MonthGridModel> m_days;
    QFont m_font;
    QColor m_text;
    QColor m_accent;
    QColor m_onAccent;
    QColor m_dot;
};
