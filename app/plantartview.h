#pragma once

#include "core/support/plantart/plantimagecache.h"

#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The one way the application shows a plant: a species at a growth stage, drawn in the largest
// centred square of the item from the application's picture cache. Not exposed to accessibility.
class PlantArtView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    /// A species id of the grove; any other text draws the default plant.
    Q_PROPERTY(QString speciesID READ speciesID WRITE setSpeciesID NOTIFY speciesIDChanged)
    /// 0 seed, 1 sprout, 2 to 6 the grown forms; other values draw as the nearest of these.
    Q_PROPERTY(int stage READ stage WRITE setStage NOTIFY stageChanged)
    /// Faded, desaturated, hue-turned and tilted back about the bottom centre.
    Q_PROPERTY(bool withered READ isWithered WRITE setWithered NOTIFY witheredChanged)

public:
    // Made by QML: takes the picture cache from the view services in classBegin().
    explicit PlantArtView(QQuickItem *parent = nullptr);

    void classBegin() override;

    [[nodiscard]] QString speciesID() const { return m_speciesID; }
    void setSpeciesID(const QString &speciesID);
    [[nodiscard]] int stage() const { return m_stage; }
    void setStage(int stage);
    [[nodiscard]] bool isWithered() const { return m_withered; }
    void setWithered(bool withered);

    // Set by C++ owners, tests and tools; a view without a cache paints nothing.
    void setImageCache(PlantImageCache *cache);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void speciesIDChanged();
    void stageChanged();
    void witheredChanged();

private:
    QString m_speciesID;
    int m_stage = 0;
    bool m_withered = false;
    PlantImageCache *m_cache = nullptr;
};
