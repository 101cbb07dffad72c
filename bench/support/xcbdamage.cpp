/*
 * Checks the connection, then the extension, then agrees on a version, giving none at the first
 * step that fails.
 */
#include "bench/support/xcbdamage.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

std::optional<std::uint8_t> damageNotifyEventOf(xcb_connection_t *connection)
{
    if (xcb_connection_has_error(connection))
        return std::nullopt;
    // This reply belongs to xcb's cache and must not be freed, hence no XcbPointer.
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present)
        return std::nullopt;
    const XcbPointer<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    if (!version)
        return std::nullopt;
    // The server assigns the base code, so the sum holds for this connection's server.
    return std::uint8_t(damage->first_event + XCB_DAMAGE_NOTIFY);
}
