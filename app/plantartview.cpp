/*
 * Paints one plant picture, taken from an image cache by species, stage, pixel size and look. Each
 * setter ignores an unchanged value, except the cache's, and otherwise schedules a repaint;
 * paint() then asks the cache for the picture that fits the current state.
 */
#include "app/plantartview.h"

#include "app/viewservices.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>

PlantArtView::PlantArtView(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// The QML engine calls this before it sets the item's properties; setImageCache() can replace the
// cache later.
void PlantArtView::classBegin()
{
    QQuickPaintedItem::classBegin();
    m_cache = &ViewServices::of(this).plantImages();
}

void PlantArtView::setSpeciesID(const QString &speciesID)
{
    if (m_speciesID == speciesID)
        return;
    m_speciesID = speciesID;
    Q_EMIT speciesIDChanged();
    update();
}

void PlantArtView::setStage(int stage)
{
    if (m_stage == stage)
        return;
    m_stage = stage;
    Q_EMIT stageChanged();
    update();
}

void PlantArtView::setWithered(bool withered)
{
    if (m_withered == withered)
        return;
    m_withered = withered;
    Q_EMIT witheredChanged();
    update();
}

void PlantArtView::setImageCache(PlantImageCache *cache)
{
    m_cache = cache;
    update();
}

void PlantArtView::paint(QPainter *painter)
{
    if (!m_cache || !(width() > 0 && height() > 0))
        return;
    // One picture pixel per device pixel, so cached pictures are drawn without resampling.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : painter->device()->devicePixelRatioF();
    // Rounded up to whole pixels: a width of 100.5 at ratio 1.5 is 150.75, so 151. Dividing by the
    // ratio again when drawing keeps the scale exact, at the cost of reaching a fraction of a
    // pixel past the item.
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    const QImage picture = m_cache->image(
        m_speciesID, m_stage, pixels, m_withered ? PlantImageCache::Look::Withered : PlantImageCache::Look::Healthy);
    if (!picture.isNull())
        painter->drawImage(QRectF(0, 0, pixels.width() / ratio, pixels.height() / ratio), picture);
}
