#pragma once

#include "app/focus/grovestorewatch.h"

#include <QMetaObject>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class GroveRewarder;
class ModelContext;

// The C++ side of the grove shop: every species and scene with what it costs and whether it is
// owned or affordable, the streak shields, and the purchases, each saved at once.
class GroveShopController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int points READ points NOTIFY changed)
    /// GroveSpeciesCard values, in catalog order.
    Q_PROPERTY(QVariantList species READ species NOTIFY changed)
    /// GroveSceneCard values, in catalog order.
    Q_PROPERTY(QVariantList scenes READ scenes NOTIFY changed)
    Q_PROPERTY(int shieldCost READ shieldCost CONSTANT)
    Q_PROPERTY(int shieldCount READ shieldCount NOTIFY changed)
    /// The balance covers a shield, whether or not there is a profile to buy it for.
    Q_PROPERTY(bool shieldAffordable READ shieldAffordable NOTIFY changed)
    Q_PROPERTY(bool canBuyShield READ canBuyShield NOTIFY changed)
    Q_PROPERTY(QString shieldSpokenCost READ shieldSpokenCost NOTIFY changed)
    Q_PROPERTY(QString shieldHelp READ shieldHelp NOTIFY changed)

public:
    // Made by QML: takes its collaborators from the view services in classBegin().
    explicit GroveShopController(QObject *parent = nullptr);
    GroveShopController(ModelContext &context, GroveRewarder &rewarder, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] int points() const;
    [[nodiscard]] QVariantList species() const;
    [[nodiscard]] QVariantList scenes() const;
    [[nodiscard]] int shieldCost() const;
    [[nodiscard]] int shieldCount() const;
    [[nodiscard]] bool shieldAffordable() const;
    [[nodiscard]] bool canBuyShield() const;
    [[nodiscard]] QString shieldSpokenCost() const;
    [[nodiscard]] QString shieldHelp() const;

    Q_INVOKABLE void unlockSpecies(const QString &speciesID);
    Q_INVOKABLE void unlockScene(const QString &sceneID);
    Q_INVOKABLE void buyShield();

Q_SIGNALS:
    void changed();

private:
    void attach(ModelContext &context, GroveRewarder &rewarder);
    void save() const;

    ModelContext *m_context = nullptr;
    GroveRewarder *m_rewarder = nullptr;
    GroveStoreWatch m_store { this };
};
