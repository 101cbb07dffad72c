#pragma once

#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppState;

// Where the Calendar section stands: the anchor and the toolbar's title for it in the shown mode,
// a period back or on, today, and the page a timeline or the agenda shows.
class CalendarNavigationController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the calendar container controller")
    Q_PROPERTY(QDateTime anchor READ anchor NOTIFY anchorChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString previousToolTip READ previousToolTip NOTIFY titleChanged)
    Q_PROPERTY(QString nextToolTip READ nextToolTip NOTIFY titleChanged)
    Q_PROPERTY(QString todayToolTip READ todayToolTip CONSTANT)
    Q_PROPERTY(QString previousShortcut READ previousShortcut CONSTANT)
    Q_PROPERTY(QString nextShortcut READ nextShortcut CONSTANT)
    Q_PROPERTY(QString todayShortcut READ todayShortcut CONSTANT)
    /// The week or day a timeline or agenda page shows; a new value slides a new page in.
    Q_PROPERTY(QDateTime pageKey READ pageKey NOTIFY anchorChanged)
    /// The sign of the last step: +1 slides from the trailing edge, -1 from the leading one.
    Q_PROPERTY(int pageDirection READ pageDirection NOTIFY pageDirectionChanged)
    /// The starts of the days of the week mode's timeline (the anchor's week) and of the day mode's
    /// (the anchor's day).
    Q_PROPERTY(QVariantList weekDays READ weekDays NOTIFY anchorChanged)
    Q_PROPERTY(QVariantList anchorDays READ anchorDays NOTIFY anchorChanged)

public:
    explicit CalendarNavigationController(AppState &appState, QObject *parent = nullptr);

    [[nodiscard]] QDateTime anchor() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString previousToolTip() const;
    [[nodiscard]] QString nextToolTip() const;
    [[nodiscard]] static QString todayToolTip();
    [[nodiscard]] static QString previousShortcut();
    [[nodiscard]] static QString nextShortcut();
    [[nodiscard]] static QString todayShortcut();
    [[nodiscard]] QDateTime pageKey() const;
    [[nodiscard]] int pageDirection() const { return m_pageDirection; }
    [[nodiscard]] QVariantList weekDays() const;
    [[nodiscard]] QVariantList anchorDays() const;

    // One period back (-1) or on (+1); in month mode the grid glides instead.
    Q_INVOKABLE void step(int direction);
    Q_INVOKABLE void today();
    // The year view scrolled to the year of this date.
    Q_INVOKABLE void yearShown(const QDateTime &date);

Q_SIGNALS:
    void anchorChanged();
    // The title names the anchor's period in the shown mode, so it follows both; so do the
    // stepping buttons' tool tips.
    void titleChanged();
    void pageDirectionChanged();
    // The month grid glides by this many months from the month in its middle.
    void monthStepRequested(int months);

private:
    void setPageDirection(int direction);

    AppState &m_appState;
    int m_pageDirection = 1;
};
