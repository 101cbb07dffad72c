#pragma once

#include "platform/quitsignals.h"

class MainWindows;

// Quits asked for from outside the windows: a logout or `kill` (SIGTERM), Ctrl+C in a terminal
// (SIGINT), a terminal closed under it (SIGHUP) and the session manager's end of the session. Each
// goes as Quit goes, without the question no one is there to answer; the session manager has
// everything saved first, then ends the loop with its own quit.
class QuitRequests {
public:
    explicit QuitRequests(MainWindows &windows);

private:
    QuitSignals m_signals;
};
