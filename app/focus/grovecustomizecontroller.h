#pragma once

#include "app/focus/grovestorewatch.h"

#include <QColor>
#include <QMetaObject>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class FocusEngine;
class GroveMiniTimer;
class GroveRewarder;
class ModelContext;
class QWindow;

// The C++ side of the timer page's customize row: the unlocked plants and scenes with the
// current choice of each, and the button of the floating mini timer.
class GroveCustomizeController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    /// MenuChoice entries of the unlocked species in catalog order; the value is the id.
    Q_PROPERTY(QVariantList plants READ plants NOTIFY changed)
    Q_PROPERTY(QString plantID READ plantID NOTIFY changed)
    Q_PROPERTY(QString plantName READ plantName NOTIFY changed)
    Q_PROPERTY(QString plantAccessibleName READ plantAccessibleName NOTIFY changed)
    /// MenuChoice entries of the unlocked scenes in catalog order; the value is the id.
    Q_PROPERTY(QVariantList scenes READ scenes NOTIFY changed)
    Q_PROPERTY(QString sceneName READ sceneName NOTIFY changed)
    Q_PROPERTY(QColor skyTop READ skyTop NOTIFY changed)
    Q_PROPERTY(QColor skyBottom READ skyBottom NOTIFY changed)
    Q_PROPERTY(QString sceneAccessibleName READ sceneAccessibleName NOTIFY changed)
    Q_PROPERTY(bool miniTimerPresented READ miniTimerPresented NOTIFY changed)
    Q_PROPERTY(QString miniTimerSymbol READ miniTimerSymbol NOTIFY changed)
    Q_PROPERTY(QString miniTimerAccessibleName READ miniTimerAccessibleName NOTIFY changed)
    Q_PROPERTY(QString miniTimerToolTip READ miniTimerToolTip CONSTANT)

public:
    // Made by QML: takes its collaborators from the view services in classBegin().
    explicit GroveCustomizeController(QObject *parent = nullptr);
    GroveCustomizeController(ModelContext &context, FocusEngine &engine, GroveRewarder &rewarder,
                             GroveMiniTimer &miniTimer, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] QVariantList plants() const;
    [[nodiscard]] QString plantID() const;
    [[nodiscard]] QString plantName() const;
    [[nodiscard]] QString plantAccessibleName() const;
    [[nodiscard]] QVariantList scenes() const;
    [[nodiscard]] QString sceneName() const;
    [[nodiscard]] QColor skyTop() const;
    [[nodiscard]] QColor skyBottom() const;
    [[nodiscard]] QString sceneAccessibleName() const;
    [[nodiscard]] bool miniTimerPresented() const;
    [[nodiscard]] QString miniTimerSymbol() const;
    [[nodiscard]] QString miniTimerAccessibleName() const;
    // What the mini timer does on this desktop.
    [[nodiscard]] static QString miniTimerToolTip();

    // The species grows from now on, also in a running session, and is remembered.
    Q_INVOKABLE void selectPlant(const QString &speciesID);
    Q_INVOKABLE void selectScene(const QString &sceneID);
    // Shows the mini timer from the window the button is in, or hides it.
    Q_INVOKABLE void toggleMiniTimer(QWindow *from = nullptr);

Q_SIGNALS:
    void changed();

private:
    void attach(ModelContext &context, FocusEngine &engine, GroveRewarder &rewarder, GroveMiniTimer &miniTimer);
    [[nodiscard]] QString currentSceneID() const;
    void saveProfile() const;

    ModelContext *m_context = nullptr;
    FocusEngine *m_engine = nullptr;
    GroveRewarder *m_rewarder = nullptr;
    GroveMiniTimer *m_miniTimer = nullptr;
    GroveStoreWatch m_store { this };
};
