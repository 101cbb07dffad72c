/*
 * Handles the --xvfb flag by replacing the process with xvfb-run, which starts this program again;
 * platform choice travels in the environment, which survives the exec.
 */
#include "bench/support/virtualx.h"

#include <QByteArray>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {
constexpr auto virtualXFlag = "--xvfb";
} // namespace

bool wantsVirtualX(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], virtualXFlag) == 0)
            return true;
    }
    return false;
}

void rerunOnVirtualX(int argc, char **argv)
{
    // -a lets xvfb-run pick a free server number, and -s passes the screen setup to the server.
    std::vector<char *> arguments { const_cast<char *>("xvfb-run"), const_cast<char *>("-a"), const_cast<char *>("-s"),
                                    const_cast<char *>("-screen 0 1920x1080x24"), argv[0] };
    for (int i = 1; i < argc; ++i) {
        // Passing the flag on would make the new process rerun itself without end.
        if (std::strcmp(argv[i], virtualXFlag) != 0)
            arguments.push_back(argv[i]);
    }
    arguments.push_back(nullptr);
    qputenv("QT_QPA_PLATFORM", "xcb");
    execvp(arguments[0], arguments.data());
    // The caller may say why in its own output.
    const int error = errno;
    // Printing may change errno, which the caller still reads.
    std::perror("xvfb-run");
    errno = error;
}

const char *windowPlatformName()
{
    // Read once; the static keeps the returned pointer valid.
    static const QByteArray platform = qgetenv("QT_QPA_PLATFORM").startsWith("xcb") ? "X (xcb on Xvfb)" : "offscreen";
    return platform.constData();
}
