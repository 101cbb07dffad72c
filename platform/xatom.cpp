/*
 * Asks the X server for an atom by its name and waits for the reply.
 */
#include "platform/xatom.h"

#include <QByteArray>
#include <cstdlib>

xcb_atom_t internXAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // The caller owns xcb's reply; freeing null does nothing.
    std::free(reply);
    return found;
}
