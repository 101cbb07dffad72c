// measuredrun PROGRAM [ARGUMENT...]: runs the program as its child, with this process's input,
// output, error and environment, waits for it and writes "<seconds> <peak KiB> <exit code>" to
// descriptor 3 (the exit code -1 when a signal ended it). The kernel counts into a child's peak
// resident size the memory of the process it was started from, so a small process starts it: a
// benchmark holding a large planner would otherwise add its own size to the child's.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    // The report's descriptor is this process's alone.
    if (fcntl(3, F_SETFD, FD_CLOEXEC) != 0)
        return 2;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0)
        return 127;
    int status = 0;
    rusage usage {};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            return 127;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    FILE *report = fdopen(3, "w");
    if (!report)
        return 2;
    std::fprintf(report, "%.6f %ld %d\n", seconds, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return std::fclose(report) == 0 ? 0 : 2;
}
