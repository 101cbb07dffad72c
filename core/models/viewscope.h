#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <optional>

// Which items the task views show: only personal ones, only shared ones, or both.
namespace ViewScopes {
Q_NAMESPACE
enum class ViewScope { Personal, Shared, Combined };
Q_ENUM_NS(ViewScope)

inline constexpr std::array all { ViewScope::Personal, ViewScope::Shared, ViewScope::Combined };
// The raw value, which is also the scope's id.
[[nodiscard]] QString toString(ViewScope scope);
[[nodiscard]] std::optional<ViewScope> fromString(QStringView text);
} // namespace ViewScopes
using ViewScope = ViewScopes::ViewScope;
