/*
 * Turns the list of placements into a JSON object with one "widgets" array, and back. Loading has
 * no error result: it checks entry by entry and returns what it could use, in file order, while
 * saving reports success as a bool.
 */
#include "widgets/widgetplacement.h"

#include "platform/appgroupcontainer.h"
#include "platform/atomicfile.h"
#include "platform/jsoncoding.h"
#include "platform/uuidtext.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

using namespace Qt::StringLiterals;

QString WidgetPlacements::defaultPath()
{
    // Without a container the path is empty, which load answers with no widgets and save with
    // false.
    const QString container = AppGroupContainer::path();
    return container.isEmpty() ? QString() : QDir(container).filePath(u"desktop-widgets.json"_s);
}

QList<WidgetPlacement> WidgetPlacements::load(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const auto document = JsonCoding::parseObject(file.readAll());
    if (!document)
        return {};
    QList<WidgetPlacement> placements;
    const QJsonArray widgets = document->value(u"widgets"_s).toArray();
    for (const auto &value : widgets) {
        const QJsonObject entry = value.toObject();
        const auto kind = WidgetKinds::fromName(entry.value(u"kind"_s).toString());
        const auto id = UuidText::parse(entry.value(u"id"_s).toString());
        // A bad kind or id drops this entry alone; the rest still load.
        if (!kind || !id)
            continue;
        const auto family = WidgetKinds::familyFromName(entry.value(u"size"_s).toString());
        const QList<WidgetFamily> offered = WidgetKinds::families(*kind);
        WidgetPlacement placement { *id, *kind, family && offered.contains(*family) ? *family : offered.first(),
                                    std::nullopt };
        // Both coordinates must be numbers. With only one of them the widget counts as not yet
        // placed, as save writes the two together or not at all.
        if (entry.value(u"x"_s).isDouble() && entry.value(u"y"_s).isDouble())
            placement.position = QPoint(entry.value(u"x"_s).toInt(), entry.value(u"y"_s).toInt());
        placements.append(placement);
    }
    return placements;
}

bool WidgetPlacements::save(const QString &path, const QList<WidgetPlacement> &placements)
{
    QJsonArray widgets;
    for (const WidgetPlacement &placement : placements) {
        QJsonObject entry { { u"id"_s, UuidText::format(placement.id) },
                            { u"kind"_s, WidgetKinds::name(placement.kind) },
                            { u"size"_s, WidgetKinds::familyName(placement.family) } };
        if (placement.position) {
            entry.insert(u"x"_s, placement.position->x());
            entry.insert(u"y"_s, placement.position->y());
        }
        widgets.append(entry);
    }
    // The path is checked first, so no write is tried for an empty one.
    return !path.isEmpty()
        && AtomicFile::write(path, JsonCoding::toCompactBytes(QJsonObject { { u"widgets"_s, widgets } })).isOk();
}
