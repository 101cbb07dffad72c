#pragma once

#include "app/focus/grovestorewatch.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class GroveRewarder;
class ModelContext;

// The C++ side of the statistics page's closing cards: the streak shields held, the days they
// have covered, and every achievement of the catalog, unlocked with its date or locked with its
// hint. Reads the grove profile and writes nothing.
class GroveAchievementsController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int tokens READ tokens NOTIFY changed)
    /// "token" or "tokens", after the count.
    Q_PROPERTY(QString tokenUnit READ tokenUnit NOTIFY changed)
    /// "Used 3 so far."; empty while no shield has been spent.
    Q_PROPERTY(QString usedLine READ usedLine NOTIFY changed)
    Q_PROPERTY(QString protectionAccessibleName READ protectionAccessibleName NOTIFY changed)
    /// "5 of 16": every unlocked entry counts, also one the catalog no longer has.
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    /// GroveAchievementTile values, one per catalog achievement, in catalog order.
    Q_PROPERTY(QVariantList achievements READ achievements NOTIFY changed)

public:
    static constexpr int minimumColumnWidth = 240;
    static constexpr int columnSpacing = 10;

    // Made by QML: takes its collaborators from the view services in classBegin().
    explicit GroveAchievementsController(QObject *parent = nullptr);
    GroveAchievementsController(ModelContext &context, GroveRewarder &rewarder, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] int tokens() const;
    [[nodiscard]] QString tokenUnit() const;
    [[nodiscard]] QString usedLine() const;
    [[nodiscard]] QString protectionAccessibleName() const;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QVariantList achievements() const;

    // How many tiles fit side by side in this width: as many as are at least 240 wide with 10
    // between them, and always one.
    [[nodiscard]] Q_INVOKABLE static int columnCount(qreal width);

Q_SIGNALS:
    void changed();

private:
    void attach(ModelContext &context, GroveRewarder &rewarder);
    [[nodiscard]] int usedCount() const;

    GroveRewarder *m_rewarder = nullptr;
    GroveStoreWatch m_store { this };
};
