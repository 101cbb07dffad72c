#pragma once

#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The year view's scroll position in years and what it tells the calendar: an anchor from
// elsewhere scrolls to its year, and a year the user scrolls to the top becomes the anchor's.
class CalendarYearViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime anchor READ anchor WRITE setAnchor NOTIFY anchorChanged)
    /// The first instants of the 21 years shown, earliest first.
    Q_PROPERTY(QVariantList years READ years CONSTANT)
    /// The index in years of the year at the top; -1 for none.
    Q_PROPERTY(int position READ position WRITE setPosition NOTIFY positionChanged)

public:
    using QObject::QObject;

    [[nodiscard]] QDateTime anchor() const { return m_anchor; }
    void setAnchor(const QDateTime &anchor);
    [[nodiscard]] QVariantList years() const;
    [[nodiscard]] int position() const { return m_position; }
    void setPosition(int position);

    // The year's number, as "2026".
    [[nodiscard]] Q_INVOKABLE static QString yearTitle(const QDateTime &yearAnchor);
    [[nodiscard]] Q_INVOKABLE static bool isCurrentYear(const QDateTime &yearAnchor);
    [[nodiscard]] Q_INVOKABLE static QVariantList monthsOf(const QDateTime &yearAnchor);

Q_SIGNALS:
    void anchorChanged();
    void positionChanged();
    // A year other than the anchor's reached the top.
    void yearShown(const QDateTime &year);

private:
    [[nodiscard]] int indexOf(const QDateTime &date) const;

    QDateTime m_anchor;
    int m_position = -1;
};
