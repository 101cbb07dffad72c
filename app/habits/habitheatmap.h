#pragma once

#include "app/habits/habitday.h"
#include "app/habits/habitpainteditem.h"

#include <QDate>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One month of a habit as a grid of day cells shaded by how far each day got towards the daily
// target, painted in one pass over the habit's day counts. The view around it turns pointer
// positions into days with dayAt() and asks cellInfo() for a day's texts and menu state.
class HabitHeatMap : public HabitPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    /// Any day of the month shown.
    Q_PROPERTY(QDate month READ month WRITE setMonth NOTIFY monthChanged)
    Q_PROPERTY(QColor accentColor MEMBER m_accent WRITE setAccentColor NOTIFY lookChanged)
    /// The pixel size of the day numbers; the view hands it the type role at the user's text size.
    Q_PROPERTY(int labelPixelSize MEMBER m_labelPixelSize WRITE setLabelPixelSize NOTIFY lookChanged)
    /// The day under the pointer; its empty cell shows a deeper fill.
    Q_PROPERTY(QDate hoveredDay MEMBER m_hovered WRITE setHoveredDay NOTIFY lookChanged)
    /// The month's days as a screen reader reaches them, HabitHeatCell values.
    Q_PROPERTY(QVariantList cells READ cells NOTIFY cellsChanged)
    /// The day the keys are on: today in the current month, the first of the month otherwise.
    Q_PROPERTY(QDate currentDay READ currentDay NOTIFY currentDayChanged)
    /// Its place in cells.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentDayChanged)

public:
    static constexpr qreal cellHeight = 34;
    static constexpr qreal spacing = 6;

    explicit HabitHeatMap(QQuickItem *parent = nullptr);

    [[nodiscard]] QDate month() const { return m_month; }
    void setMonth(QDate month);
    void setAccentColor(const QColor &color);
    void setLabelPixelSize(int size);
    void setHoveredDay(QDate day);

    // The day of the cell at the point; invalid between cells and on blanks.
    [[nodiscard]] Q_INVOKABLE QDate dayAt(qreal x, qreal y) const;
    // The day's texts and menu state; takes no check-ins for an invalid day or without a habit.
    [[nodiscard]] Q_INVOKABLE HabitDay cellInfo(QDate day) const;
    [[nodiscard]] QVariantList cells() const;
    [[nodiscard]] QDate currentDay() const { return m_current; }
    [[nodiscard]] int currentIndex() const { return m_current.isValid() ? m_current.day() - 1 : -1; }
    // Moves the day the keys are on by that many days, staying in the month and out of the future.
    Q_INVOKABLE void moveCurrent(int days);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void monthChanged();
    void cellsChanged();
    void currentDayChanged();

private:
    [[nodiscard]] QRectF cellRect(int index) const;
    void updateSize();

    QDate m_month;
    QList<std::optional<QDate>> m_cells;
    QColor m_accent;
    int m_labelPixelSize = 12;
    QDate m_hovered;
    QDate m_current;
};
