#pragma once

#include <xcb/xcb.h>

// The X atom of a name, interned on the connection; XCB_ATOM_NONE when the server gives none.
xcb_atom_t internXAtom(xcb_connection_t *connection, const char *name);
