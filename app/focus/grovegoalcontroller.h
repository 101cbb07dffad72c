#pragma once

#include "app/focus/grovestorewatch.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ForestProfile;
class GroveRewarder;
class ModelContext;

// The C++ side of a goal card: the progress of the grove profile's daily or weekly focus goal and
// the stepper that changes the goal in place, saving each step.
class GroveGoalController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool daily READ isDaily WRITE setDaily NOTIFY changed)
    /// Minutes focused in the goal's period, as the page counts them.
    Q_PROPERTY(int minutesDone READ minutesDone WRITE setMinutesDone NOTIFY changed)
    /// False without a profile: there is no goal to show or edit.
    Q_PROPERTY(bool available READ isAvailable NOTIFY changed)
    Q_PROPERTY(int goal READ goal NOTIFY changed)
    /// The progress drawn on the ring: the share of the goal done, but at least a dot.
    Q_PROPERTY(double ringFraction READ ringFraction NOTIFY changed)
    Q_PROPERTY(QString centreText READ centreText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString progressLine READ progressLine NOTIFY changed)
    Q_PROPERTY(QString stepperLabel READ stepperLabel NOTIFY changed)
    /// The stepper's name to a screen reader, with the unit of the value it reads.
    Q_PROPERTY(QString stepperAccessibleName READ stepperAccessibleName NOTIFY changed)
    /// The stepper's range, from 0, and its step, in minutes.
    Q_PROPERTY(int maximum READ maximum NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed)
    Q_PROPERTY(bool canIncrease READ canIncrease NOTIFY changed)
    Q_PROPERTY(bool canDecrease READ canDecrease NOTIFY changed)

public:
    // Made by QML: takes its collaborators from the view services in classBegin().
    explicit GroveGoalController(QObject *parent = nullptr);
    GroveGoalController(ModelContext &context, GroveRewarder &rewarder, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] bool isDaily() const { return m_daily; }
    void setDaily(bool daily);
    [[nodiscard]] int minutesDone() const { return m_minutesDone; }
    void setMinutesDone(int minutes);
    [[nodiscard]] bool isAvailable() const;
    [[nodiscard]] int goal() const;
    // The share of the goal done, 0 to 1; 0 without a goal.
    [[nodiscard]] double fraction() const;
    [[nodiscard]] double ringFraction() const;
    [[nodiscard]] QString centreText() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString progressLine() const;
    [[nodiscard]] QString stepperLabel() const;
    [[nodiscard]] QString stepperAccessibleName() const;
    [[nodiscard]] QString accessibleName() const;
    [[nodiscard]] int maximum() const { return limits().maximum; }
    [[nodiscard]] int step() const { return limits().step; }
    [[nodiscard]] bool canIncrease() const;
    [[nodiscard]] bool canDecrease() const;

    // One step up or down within the goal's range, saved at once.
    Q_INVOKABLE void increase();
    Q_INVOKABLE void decrease();

Q_SIGNALS:
    void changed();

private:
    void attach(ModelContext &context, GroveRewarder &rewarder);
    struct Limits {
        int maximum;
        int step;
    };

    [[nodiscard]] Limits limits() const;
    void step(int direction);

    ModelContext *m_context = nullptr;
    GroveRewarder *m_rewarder = nullptr;
    GroveStoreWatch m_store { this };
    bool m_daily = true;
    int m_minutesDone = 0;
};
