#pragma once

#include "widgets/widgetkind.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QUuid>
#include <optional>

// Where one widget sits on the desktop and in which size, as kept between runs.
struct WidgetPlacement {
    QUuid id;
    WidgetKind kind = WidgetKind::Today;
    WidgetFamily family = WidgetFamily::Small;
    // None until the window has been placed once.
    std::optional<QPoint> position;

    friend bool operator==(const WidgetPlacement &, const WidgetPlacement &) = default;
};

// The placed widgets in a JSON file of their own. Entries of an unknown kind or of a size the kind
// doesn't come in are dropped or given the kind's first size; a missing or broken file reads as
// no widgets.
namespace WidgetPlacements {
[[nodiscard]] QString defaultPath();
[[nodiscard]] QList<WidgetPlacement> load(const QString &path);
// Replaces the file whole; false when it could not be written.
[[nodiscard]] bool save(const QString &path, const QList<WidgetPlacement> &placements);
} // namespace WidgetPlacements
