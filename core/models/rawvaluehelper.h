#pragma once

#include <QStringView>
#include <optional>

// Parsing of enumerations stored as their raw text; the raw texts themselves come from each
// enumeration's own toString(), so they are written down once.
namespace RawValueHelper {
// The case whose raw text equals the text exactly (case-sensitive, no trimming).
template<typename Enum, typename Cases> [[nodiscard]] std::optional<Enum> parse(const Cases &cases, QStringView text)
{
    for (Enum value : cases) {
        if (toString(value) == text)
            return value;
    }
    return std::nullopt;
}
} // namespace RawValueHelper
