#pragma once

#include "app/calendar/calendarpinchanchors.h"
#include "core/models/calendarmode.h"

#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppState;
class QQuickItem;
class SettingsStore;

// The mode the Calendar section shows: the picker's segments, the modes a view opens (a day
// header, a day's full list, a month of the year view) and the pinch zoom between modes, which
// moves the anchor with the mode.
class CalendarModeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the calendar container controller")
    Q_PROPERTY(CalendarModes::CalendarMode mode READ mode NOTIFY modeChanged)
    /// The mode picker's segments, as MenuChoices whose value is the mode.
    Q_PROPERTY(QVariantList modeChoices READ modeChoices CONSTANT)
    Q_PROPERTY(int modeIndex READ modeIndex NOTIFY modeChanged)
    /// Whether the last zoom went in; a mode picked in the picker plays no zoom.
    Q_PROPERTY(bool zoomingIn READ zoomingIn NOTIFY modeChanged)
    Q_PROPERTY(bool lastModeChangeZoomed READ lastModeChangeZoomed NOTIFY modeChanged)

public:
    CalendarModeController(AppState &appState, const SettingsStore &settings, QObject *parent = nullptr);

    [[nodiscard]] CalendarMode mode() const;
    [[nodiscard]] static QVariantList modeChoices();
    [[nodiscard]] int modeIndex() const;
    [[nodiscard]] bool zoomingIn() const { return m_zoomingIn; }
    [[nodiscard]] bool lastModeChangeZoomed() const { return m_lastModeChangeZoomed; }

    // The mode picker: at once, keeping the anchor.
    Q_INVOKABLE void chooseMode(int mode);
    // A timeline day header: that day, in day mode.
    Q_INVOKABLE void openDay(const QDateTime &day);
    // The day's full list: the agenda from that day.
    Q_INVOKABLE void openAgenda(const QDateTime &day);
    // The year view: a month it was asked to open.
    Q_INVOKABLE void pickMonth(const QDateTime &month);
    // Escape in the day mode: back to the month or week the day was opened from, on the day
    // shown. False when the day was not opened from either.
    Q_INVOKABLE bool leaveDay();

    // A pinch step at a point of the content area: the targets come from the pinch anchors
    // under space; the month grid's position from its scroller (base week and offset).
    Q_INVOKABLE void handlePinch(bool zoomIn, QPointF point, QQuickItem *space, double monthOffset = 0,
                                 const QDateTime &monthBaseWeek = {}, const QDateTime &centerMonth = {});
    // For tests and C++: the same with the targets given.
    void handlePinch(bool zoomIn, QPointF point, const CalendarPinchAnchors &anchors, double monthOffset,
                     const QDateTime &monthBaseWeek, const QDateTime &centerMonth);
    void zoomTo(CalendarMode mode, const QDateTime &anchor, bool zoomingIn);

Q_SIGNALS:
    void modeChanged();

private:
    void setMode(CalendarMode mode, bool zoomed);
    void followMode();
    void openOn(const QDateTime &day, CalendarMode mode);

    AppState &m_appState;
    const SettingsStore &m_settings;
    bool m_zoomingIn = true;
    bool m_lastModeChangeZoomed = false;
    CalendarMode m_shownMode;
    // The mode the day mode was opened from, while it shows.
    std::optional<CalendarMode> m_dayOpenedFrom;
};
