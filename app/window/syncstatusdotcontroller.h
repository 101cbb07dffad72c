/*
 * Declares the object QML binds the sync dot to, with three read-only properties computed on
 * demand and one shared change signal.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class SyncEngine;
class ThemeManager;

// What the sync status dot shows for the engine's status: its colour, tooltip and spoken text.
class SyncStatusDotController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SyncStatusDotController is made by the application")
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    Q_PROPERTY(QString helpText READ helpText NOTIFY changed)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY changed)

public:
    SyncStatusDotController(SyncEngine &engine, ThemeManager &theme, QObject *parent = nullptr);

    [[nodiscard]] QColor color() const;
    [[nodiscard]] QString helpText() const;
    [[nodiscard]] QString accessibleLabel() const;

Q_SIGNALS:
    void changed();

private:
    // Held by reference and read by the getters, so the engine and the theme have to outlive this
    // object.
    SyncEngine &m_engine;
    ThemeManager &m_theme;
};
