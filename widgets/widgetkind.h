#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QUrl>
#include <optional>

// The widgets the program offers, in the order it lists them, and the sizes they come in.
enum class WidgetKind { Today, Upcoming, Habits, Focus };
enum class WidgetFamily { Small, Medium, Large };

namespace WidgetKinds {
inline constexpr WidgetKind all[] = { WidgetKind::Today, WidgetKind::Upcoming, WidgetKind::Habits, WidgetKind::Focus };

// "today", "upcoming", "habits", "focus": the word the command line and the saved places use.
[[nodiscard]] QString name(WidgetKind kind);
[[nodiscard]] std::optional<WidgetKind> fromName(QStringView name);
[[nodiscard]] QString displayName(WidgetKind kind);
[[nodiscard]] QString description(WidgetKind kind);
// The sizes the kind comes in, the first one being the size a new widget takes.
[[nodiscard]] QList<WidgetFamily> families(WidgetKind kind);
// What a tap anywhere on the widget opens.
[[nodiscard]] QUrl link(WidgetKind kind);

// The QML file that shows the kind, without its extension.
[[nodiscard]] QString viewName(WidgetKind kind);

// "small", "medium", "large".
[[nodiscard]] QString familyName(WidgetFamily family);
[[nodiscard]] std::optional<WidgetFamily> familyFromName(QStringView name);
[[nodiscard]] QString familyDisplayName(WidgetFamily family);
// The window's size in pixels.
[[nodiscard]] QSize size(WidgetFamily family);
} // namespace WidgetKinds
