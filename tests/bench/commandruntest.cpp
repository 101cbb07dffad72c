/*
 * Runs real shell commands through runCommand and checks the CommandRun it returns: output and
 * errors kept apart, the exit, the time taken and the peak memory.
 */
#include "bench/peers/commandrun.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

TEST(CommandRunTest, GivesWhatTheProgramWroteItsExitAndItsMemory)
{
    const QStringList environment { u"GREETING=hello"_s };

    // Exit code 3 sets exited apart from succeeded(): a program can end by itself and still have
    // failed.
    const CommandRun run = runCommand(
        u"/bin/sh"_s, { u"-c"_s, u"echo \"$GREETING\"; read line; echo \"[$line]\" >&2; exit 3"_s }, environment, 10s);

    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_FALSE(run.succeeded());
    EXPECT_EQ(run.output, "hello\n");
    EXPECT_EQ(run.errors, "[]\n"); // its input is empty
    EXPECT_GT(run.peakMiB, 0);
    EXPECT_GT(run.seconds, 0);
}

TEST(CommandRunTest, KillsARunThatPassesItsLimitAndReadsAllOfALongOutput)
{
    // With exec, sleep takes over the shell's process, so no child is left holding the output open
    // once that process is killed.
    const CommandRun endless = runCommand(u"/bin/sh"_s, { u"-c"_s, u"echo started; exec /bin/sleep 60"_s }, {}, 1s);
    // These 200000 lines are about 1.3 MB, more than a pipe holds by default, so the output must
    // be drained while the program still runs.
    const CommandRun talkative = runCommand(u"/bin/sh"_s, { u"-c"_s, u"/usr/bin/seq 1 200000"_s }, {}, 30s);

    EXPECT_FALSE(endless.exited);
    EXPECT_EQ(endless.output, "started\n");
    EXPECT_LT(endless.seconds, 30);
    ASSERT_TRUE(talkative.succeeded());
    EXPECT_EQ(talkative.output.count('\n'), 200000);
    EXPECT_TRUE(talkative.output.endsWith("\n200000\n"));
}

TEST(CommandRunTest, CountsThePeakMemoryOfTheProgramNotOfItsCaller)
{
    // The caller holds far more than a shell ever does.
    constexpr qsizetype callerBytes = 256 * 1024 * 1024;
    // Filling the array writes to every page, which makes the 256 MiB really resident in the
    // caller.
    QByteArray held(callerBytes, 'x');

    const CommandRun run = runCommand(u"/bin/sh"_s, { u"-c"_s, u"exit 0"_s }, {}, 10s);

    ASSERT_TRUE(run.succeeded());
    EXPECT_GT(run.peakMiB, 0);
    EXPECT_LT(run.peakMiB, 64) << "the caller holds " << held.size() / (1024 * 1024) << " MiB";
}

} // namespace
