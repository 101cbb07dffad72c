#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

struct xcb_connection_t;

// xcb hands back replies and events in memory the caller frees.
struct XcbFree {
    void operator()(void *pointer) const { std::free(pointer); }
};
template<typename T> using XcbPointer = std::unique_ptr<T, XcbFree>;

// The event code of the Damage extension's reports on the connection, or none where the connection
// failed or its server lacks the extension.
[[nodiscard]] std::optional<std::uint8_t> damageNotifyEventOf(xcb_connection_t *connection);
