#pragma once

#include "platform/timer.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <memory>

class FocusEngine;
class GroveMiniTimer;

// The C++ side of the mini timer's view: its one-line subtitle, the play button's texts, and the
// give-up button that needs a second click within three seconds. It hides the mini timer when
// the engine goes idle.
class GroveMiniTimerController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString textsAccessibleName READ textsAccessibleName NOTIFY changed)
    Q_PROPERTY(QString playHelp READ playHelp NOTIFY changed)
    Q_PROPERTY(QString playAccessibleName READ playAccessibleName NOTIFY changed)
    Q_PROPERTY(bool confirmingGiveUp READ confirmingGiveUp NOTIFY confirmingGiveUpChanged)
    Q_PROPERTY(QString giveUpHelp READ giveUpHelp NOTIFY confirmingGiveUpChanged)
    Q_PROPERTY(QString giveUpAccessibleName READ giveUpAccessibleName NOTIFY confirmingGiveUpChanged)
    /// The ring's arc, 0.004 to 1.
    Q_PROPERTY(double arcProgress READ arcProgress NOTIFY changed)
    /// What the mini timer can't do on this desktop, said in it; empty where it floats above everything.
    Q_PROPERTY(QString placeNote READ placeNote CONSTANT)

public:
    static constexpr std::chrono::milliseconds giveUpWindow { 3000 };

    // Made by QML: takes its collaborators from the view services in classBegin().
    explicit GroveMiniTimerController(QObject *parent = nullptr);
    // The confirmation window runs on the given timers.
    GroveMiniTimerController(FocusEngine &engine, GroveMiniTimer &miniTimer, TimerSource &timers,
                             std::chrono::milliseconds confirmWindow = giveUpWindow, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString textsAccessibleName() const;
    [[nodiscard]] QString playHelp() const;
    [[nodiscard]] QString playAccessibleName() const;
    [[nodiscard]] bool confirmingGiveUp() const { return m_confirmingGiveUp; }
    [[nodiscard]] QString giveUpHelp() const;
    [[nodiscard]] QString giveUpAccessibleName() const;
    [[nodiscard]] double arcProgress() const;
    [[nodiscard]] static QString placeNote();

    // Resume when paused, pause when running, start otherwise; disarms the give-up button.
    Q_INVOKABLE void togglePlayback();
    // The first click arms the button, a second within the window gives the session up.
    Q_INVOKABLE void tapGiveUp();

Q_SIGNALS:
    void changed();
    void confirmingGiveUpChanged();

private:
    void attach(FocusEngine &engine, GroveMiniTimer &miniTimer, TimerSource &timers,
                std::chrono::milliseconds confirmWindow);
    void setConfirmingGiveUp(bool confirming);

    FocusEngine *m_engine = nullptr;
    GroveMiniTimer *m_miniTimer = nullptr;
    // Restarted by every arming, stopped by every disarming: only the latest arming can expire.
    std::unique_ptr<Timer> m_disarmTimer;
    bool m_confirmingGiveUp = false;
};
