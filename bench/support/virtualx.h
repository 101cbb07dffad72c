#pragma once

// Window benchmarks run offscreen, and with --xvfb on a virtual X server of their own (xvfb-run,
// platform xcb), where the window is drawn as on a desktop; the goals are judged there.

// Whether the arguments ask for the virtual X server.
[[nodiscard]] bool wantsVirtualX(int argc, char **argv);
// Runs this program again with its other arguments on a 1920x1080 virtual X server; returns
// only when that can't start, with errno telling why.
void rerunOnVirtualX(int argc, char **argv);
// The platform the window is drawn on, for the first line a benchmark prints.
[[nodiscard]] const char *windowPlatformName();
