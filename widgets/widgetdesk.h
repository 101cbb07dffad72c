#pragma once

#include "widgets/deskwidget.h"
#include "widgets/widgetviewcontroller.h"

#include <QObject>
#include <QRect>
#include <memory>
#include <optional>
#include <vector>

class QQmlEngine;
class SwayPlacement;
class Timer;
class TimerSource;
class WidgetStyle;
class WidgetTimeline;

// The widgets placed on the desktop: one small frameless window each, kept below other windows
// where the desktop allows it, showing the timeline's current entry. Kinds, sizes and places are
// saved shortly after each change and when the desk closes, and come back at the next start.
class WidgetDesk : public QObject {
    Q_OBJECT
public:
    // `sway` puts the windows at their places under sway, which places them itself; none elsewhere.
    WidgetDesk(QQmlEngine &engine, WidgetTimeline &timeline, WidgetStyle &style,
               WidgetViewController::LinkOpener openLink, QString placementsPath, TimerSource &timers,
               SwayPlacement *sway = nullptr, QObject *parent = nullptr);
    ~WidgetDesk() override;

    // Opens a window for every saved placement.
    void restore();
    // Places a new widget in the given size, or the kind's first; a size the kind doesn't come in
    // is not placed.
    DeskWidget *add(WidgetKind kind, std::optional<WidgetFamily> family = std::nullopt);
    [[nodiscard]] QList<DeskWidget *> widgets() const;
    [[nodiscard]] QList<WidgetPlacement> placements() const;

    // The controller of a kind's view, fed with a snapshot and sized by its caller.
    [[nodiscard]] static std::unique_ptr<WidgetViewController>
    createController(WidgetKind kind, WidgetViewController::LinkOpener openLink);

Q_SIGNALS:
    void widgetsChanged();

private:
    DeskWidget *place(const WidgetPlacement &placement);
    void remove(DeskWidget *widget);
    void save();
    // Where a widget without a saved place goes on the primary screen.
    [[nodiscard]] QPoint freePosition(WidgetFamily family) const;
    // Where a placed widget goes on its screen when it takes a new size.
    [[nodiscard]] QPoint resizedPosition(const DeskWidget &widget, QSize size) const;
    // Where the widgets other than `except` lie.
    [[nodiscard]] QList<QRect> takenPlaces(const DeskWidget *except = nullptr) const;

    QQmlEngine &m_engine;
    WidgetTimeline &m_timeline;
    WidgetStyle &m_style;
    WidgetViewController::LinkOpener m_openLink;
    QString m_placementsPath;
    std::unique_ptr<Timer> m_saveTimer;
    SwayPlacement *m_sway;
    std::vector<std::unique_ptr<DeskWidget>> m_widgets;
};
