#pragma once

#include "widgets/widgetplacement.h"

#include <QObject>
#include <QPoint>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class QQuickWindow;
class WidgetViewController;

// One size a placed widget can take, for its menu.
struct DeskSizeChoice {
    Q_GADGET
    QML_VALUE_TYPE(deskSizeChoice)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(bool current MEMBER current)
public:
    QString label;
    QString name;
    bool current = false;
};

// One widget placed on the desktop: its placement, its view's controller and its window. The
// desk owns it, says where it goes when it takes a new size, and saves its placement when it
// changes.
class DeskWidget : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The desk places the widgets.")
    Q_PROPERTY(int width READ width NOTIFY familyChanged)
    Q_PROPERTY(int height READ height NOTIFY familyChanged)
    Q_PROPERTY(QVariantList sizeChoices READ sizeChoices NOTIFY familyChanged)
public:
    // Where the widget's window goes to take the given size.
    using ResizedPosition = std::function<QPoint(const DeskWidget &, QSize)>;

    DeskWidget(const WidgetPlacement &placement, std::unique_ptr<WidgetViewController> controller,
               ResizedPosition resizedPosition, QObject *parent = nullptr);
    ~DeskWidget() override;

    [[nodiscard]] const WidgetPlacement &placement() const { return m_placement; }
    [[nodiscard]] WidgetViewController &controller() const { return *m_controller; }
    [[nodiscard]] QQuickWindow *window() const { return m_window.get(); }
    void setWindow(std::unique_ptr<QQuickWindow> window);
    // While the desktop is asked to put the window at its place, its moves are the desktop's and
    // the place stays as saved. A new hold ends the one before; a drag by the user ends it.
    [[nodiscard]] quint64 holdPlace();
    [[nodiscard]] bool holdsPlace(quint64 hold) const { return m_placeHeld && m_hold == hold; }
    [[nodiscard]] bool isPlaceHeld() const { return m_placeHeld; }
    // Ends the hold; `usersPlace` is where the user moved the window meanwhile, its place from now.
    void releasePlace(quint64 hold, std::optional<QPoint> usersPlace = std::nullopt);

    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;
    [[nodiscard]] QVariantList sizeChoices() const;

    // Takes one of the kind's sizes; other names are ignored.
    Q_INVOKABLE void chooseSize(const QString &familyName);
    Q_INVOKABLE void remove();
    // The user drags the widget by its face: where it comes to rest is its place.
    Q_INVOKABLE void startMove();
    // The widget's menu: its sizes, adding another widget, opening the application, removing it,
    // quitting the widgets.
    Q_INVOKABLE void showMenu(const QPointF &screenPosition);

Q_SIGNALS:
    void familyChanged();
    void placementChanged();
    void removeRequested();
    // The menu's "Add Widget": a new widget of that kind beside the others.
    void addRequested(WidgetKind kind);

private:
    void onWindowMoved();
    // Sizes the window for the family, at `position` when one is given.
    void fitWindow(std::optional<QPoint> position);

    WidgetPlacement m_placement;
    std::unique_ptr<WidgetViewController> m_controller;
    ResizedPosition m_resizedPosition;
    std::unique_ptr<QQuickWindow> m_window;
    bool m_placeHeld = false;
    quint64 m_hold = 0;
};
