#pragma once

#include "widgets/widgetkind.h"

#include <QString>
#include <QStringList>
#include <optional>

// A request to place a widget, from the command line ("--add today --size medium") or handed from
// a second launch to the running program as a message ("add today medium").
struct WidgetRequest {
    WidgetKind kind = WidgetKind::Today;
    std::optional<WidgetFamily> family;

    friend bool operator==(const WidgetRequest &, const WidgetRequest &) = default;

    [[nodiscard]] QString toMessage() const;
    // None for a message that is no request, of an unknown kind, or of a size the kind doesn't come in.
    [[nodiscard]] static std::optional<WidgetRequest> fromMessage(const QString &message);
    // The kind and size names as the command line gives them; none when either is unknown or the
    // kind doesn't come in that size. An empty size leaves the kind's first.
    [[nodiscard]] static std::optional<WidgetRequest> fromNames(const QString &kind, const QString &size);
};
