#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>

// Rendered plant pictures, kept per species, stage, pixel size and look so that a garden of
// many plants draws each distinct picture once. Safe to use from several render threads.
class PlantImageCache {
public:
    enum class Look { Healthy, Withered };

    // maxKiB bounds the memory the kept pictures take.
    explicit PlantImageCache(qsizetype maxKiB = 32 * 1024);

    // The picture of the species at the stage, drawn in the largest centred square of the size;
    // a null image when the size has no area.
    [[nodiscard]] QImage image(const QString &speciesID, int stage, QSize pixelSize, Look look = Look::Healthy);
    [[nodiscard]] qsizetype count() const;

    // Draws a picture without looking at any cache.
    [[nodiscard]] static QImage render(const QString &speciesID, int stage, QSize pixelSize, Look look = Look::Healthy);

private:
    struct Key {
        QString speciesID;
        int stage;
        QSize size;
        Look look;
        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.speciesID, key.stage, key.size.width(), key.size.height(),
                              static_cast<int>(key.look));
        }
    };

    mutable QMutex m_mutex;
    QCache<Key, QImage> m_images;
};
