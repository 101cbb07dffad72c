/*
 * Runs a program through the small launcher measuredrun and turns what comes back over three pipes
 * into a CommandRun. runCommand opens the pipes, ties their write ends to the launcher's
 * descriptors 1, 2 and 3 and spawns it; drain then collects output, errors and the launcher's
 * report until the pipes close or time runs out. After that the launcher is waited for and its
 * report parsed. The order matters: the write ends held here must go before draining, and draining
 * must come before waiting, since a child blocked on a full pipe would not exit.
 */
#include "bench/peers/commandrun.h"

#include <QList>
#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// A file descriptor, closed with its owner.
class OwnedFd {
public:
    OwnedFd() = default;
    ~OwnedFd() { reset(); }
    // A copy would close the same descriptor a second time.
    OwnedFd(const OwnedFd &) = delete;
    OwnedFd &operator=(const OwnedFd &) = delete;

    [[nodiscard]] int get() const { return m_fd; }
    [[nodiscard]] bool isOpen() const { return m_fd >= 0; }
    // Closes the descriptor held so far and takes over `fd`; -1 leaves it empty. `fd` must not be
    // the one already held, as it would be closed first.
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

// A pipe from the child: the end it writes to and the end read here.
struct Pipe {
    OwnedFd read;
    OwnedFd write;
    // Borrowed, and set before drain, which appends through it without a check.
    QByteArray *received = nullptr;
};

bool open(Pipe &pipe)
{
    std::array<int, 2> ends {};
    // Close-on-exec keeps these descriptors out of the spawned program, which gets just the copies
    // made for it by dup2.
    if (::pipe2(ends.data(), O_CLOEXEC) != 0)
        return false;
    pipe.read.reset(ends[0]);
    pipe.write.reset(ends[1]);
    return true;
}

// The spawn's file actions and attributes, destroyed with it.
class SpawnSettings {
public:
    SpawnSettings()
    {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawnattr_init(&m_attributes);
    }
    ~SpawnSettings()
    {
        posix_spawnattr_destroy(&m_attributes);
        posix_spawn_file_actions_destroy(&m_actions);
    }
    SpawnSettings(const SpawnSettings &) = delete;
    SpawnSettings &operator=(const SpawnSettings &) = delete;
    [[nodiscard]] posix_spawn_file_actions_t *actions() { return &m_actions; }
    [[nodiscard]] posix_spawnattr_t *attributes() { return &m_attributes; }

private:
    posix_spawn_file_actions_t m_actions {};
    posix_spawnattr_t m_attributes {};
};

// A null-terminated array of C strings over a list of texts, valid while it lives.
class CStrings {
public:
    explicit CStrings(const QStringList &texts)
    {
        // Two passes, so the pointers are taken once m_bytes has stopped growing. data() gives
        // writable bytes, as the spawn's char *const[] asks for.
        for (const QString &text : texts)
            m_bytes.push_back(text.toLocal8Bit());
        for (QByteArray &bytes : m_bytes)
            m_pointers.push_back(bytes.data());
        m_pointers.push_back(nullptr);
    }
    [[nodiscard]] char *const *get() { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_bytes;
    std::vector<char *> m_pointers;
};

// Reads the pipes until all are closed; false when the deadline came first.
bool drain(std::array<Pipe, 3> &pipes, std::chrono::steady_clock::time_point deadline)
{
    std::array<char, 65536> buffer {};
    const auto anyOpen = [&pipes] { return std::ranges::any_of(pipes, [](const Pipe &p) { return p.read.isOpen(); }); };
    while (anyOpen()) {
        // Worked out anew each turn, so the deadline bounds the whole drain and not one wait. Less
        // than a millisecond left rounds to 0 and counts as passed; a negative timeout would make
        // poll wait without end.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        std::array<pollfd, 3> watched {};
        // A closed pipe has descriptor -1, which poll skips, leaving its revents at 0.
        for (size_t i = 0; i < pipes.size(); ++i)
            watched[i] = pollfd { pipes[i].read.get(), POLLIN, 0 };
        // After an interrupted poll the revents are still 0, so the loop below reads nothing and
        // the next turn polls again.
        if (::poll(watched.data(), watched.size(), int(left.count())) < 0 && errno != EINTR)
            return false;
        for (size_t i = 0; i < pipes.size(); ++i) {
            if (watched[i].fd < 0 || watched[i].revents == 0)
                continue;
            // One read for each ready pipe, which does not block as poll has reported it. A
            // hang-up is reported too, though just POLLIN was asked for; the read then returns 0
            // at the end and the pipe is closed.
            const ssize_t count = ::read(watched[i].fd, buffer.data(), buffer.size());
            if (count > 0)
                pipes[i].received->append(buffer.data(), count);
            else if (count == 0 || errno != EINTR)
                pipes[i].read.reset();
        }
    }
    return true;
}

} // namespace

CommandRun runCommand(const QString &program, const QStringList &arguments, const QStringList &environment,
                      std::chrono::seconds limit)
{
    // Its defaults (exited false, exitCode -1) are the answer for a run that could not be started
    // or measured.
    CommandRun run;
    QByteArray report;
    std::array<Pipe, 3> pipes; // output, errors and the report of measuredrun
    pipes[0].received = &run.output;
    pipes[1].received = &run.errors;
    pipes[2].received = &report;
    if (!std::ranges::all_of(pipes, [](Pipe &pipe) { return open(pipe); }))
        return run;
    SpawnSettings settings;
    posix_spawn_file_actions_addopen(settings.actions(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Write ends 0, 1 and 2 become descriptors 1, 2 and 3. The copies are made without
    // close-on-exec, so they outlive the exec; measuredrun writes its report to 3.
    for (int fd = 0; fd < int(pipes.size()); ++fd)
        posix_spawn_file_actions_adddup2(settings.actions(), pipes[size_t(fd)].write.get(), STDOUT_FILENO + fd);
    // A group of its own, so a run past its limit is killed with the program it started.
    posix_spawnattr_setpgroup(settings.attributes(), 0);
    posix_spawnattr_setflags(settings.attributes(), POSIX_SPAWN_SETPGROUP);
    // The launcher's own path is argv[0] and `program` follows as its first argument. measuredrun
    // starts that with posix_spawn, which does not search PATH, so it has to be a path.
    CStrings argv(QStringList { QStringLiteral(QUORVALE_MEASURED_RUN), program } + arguments);
    CStrings envp(environment);

    pid_t launcher = 0;
    if (posix_spawn(&launcher, QUORVALE_MEASURED_RUN, settings.actions(), settings.attributes(), argv.get(), envp.get())
        != 0)
        return run;
    // The child holds its own copies; these would keep the pipes from ever closing.
    for (Pipe &pipe : pipes)
        pipe.write.reset();
    // The negative id addresses the whole group. The killed launcher then fails the WIFEXITED
    // check below, so the run returns as not exited, with what was read so far.
    if (!drain(pipes, std::chrono::steady_clock::now() + limit))
        ::kill(-launcher, SIGKILL);
    int status = 0;
    while (::waitpid(launcher, &status, 0) < 0 && errno == EINTR) { }

    // "1.250000 20480 0" gives 1.25 s, 20480 / 1024 = 20 MiB and exit code 0. An empty report
    // splits into one part, not three, and is turned down.
    const QList<QByteArray> figures = report.trimmed().split(' ');
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || figures.size() != 3)
        return run;
    run.seconds = figures[0].toDouble();
    run.peakMiB = figures[1].toDouble() / 1024.0;
    run.exitCode = figures[2].toInt();
    // The launcher reports -1 for a program ended by a signal, which therefore does not count as
    // exited.
    run.exited = run.exitCode >= 0;
    return run;
}
