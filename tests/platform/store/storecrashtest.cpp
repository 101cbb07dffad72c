/*
 * Kills a process that is writing to a store, thirty times over, and checks that each save it
 * reported is still there. Each round starts the child, reads some of its reports, kills it and
 * then opens the same store in this process. The store and the set of reported texts carry over
 * between rounds, so later rounds check earlier saves again.
 */
#include "platform/store/sqlitedatabase.h"
#include "tests/platform/store/storechildprocess.h"
#include "tests/platform/store/storefixture.h"

#include <QRandomGenerator>
#include <QSet>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {
// Gives "ok" for a sound file, otherwise the first problem found or the error text. If the
// statement can't be prepared the result is empty, which doesn't pass for "ok" either.
QString integrityOf(const QString &path)
{
    auto db = SqliteDatabase::open(path).takeValue();
    auto statement = db->prepare(u"PRAGMA integrity_check"_s);
    QString error;
    if (!statement || !statement->next(&error))
        return error;
    return statement->columnText(0);
}
} // namespace

// A writer killed at any moment loses nothing it reported as saved, and leaves a sound file.
TEST_F(StoreFixture, SavesReportedBeforeAKillSurviveIt)
{
    // The fixed seed repeats the same kill counts and delays in each run, though the exact moment
    // of the kill still varies.
    QRandomGenerator random(20261212);
    QSet<QString> reported;
    for (int round = 1; round <= 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        StoreChildProcess child({ u"write"_s, storePath(), u"r%1-"_s.arg(round) });
        ASSERT_EQ(child.nextLine(), u"open"_s);
        // The upper bound is exclusive, so this gives 1 to 11 saves.
        const int killAfter = random.bounded(1, 12);
        for (int n = 1; n <= killAfter; ++n) {
            const QString line = child.nextLine();
            ASSERT_EQ(line, u"saved %1"_s.arg(n));
            reported.insert(u"r%1-%2"_s.arg(round).arg(n));
        }
        // Somewhere inside a later save, or between two.
        QThread::usleep(random.bounded(0, 1500));
        // Saves printed but not yet read count as reported too. "saved " has six characters, so in
        // round 3 the line "saved 12" adds "r3-12". kill() also waits for the child to end before
        // the store is opened here.
        for (const QString &line : child.kill()) {
            if (line.startsWith(u"saved "_s))
                reported.insert(u"r%1-"_s.arg(round) + line.mid(6));
        }

        ModelContext &context = open();
        QSet<QString> stored;
        for (const Sample *sample : context.fetch<Sample>().takeValue())
            stored.insert(sample->text());
        close();
        // Tests for a subset and not for equality: the child may have finished a save but been
        // killed before printing it.
        ASSERT_TRUE(stored.contains(reported)) << "lost " << (reported - stored).values().join(u", "_s).toStdString();
        ASSERT_EQ(integrityOf(storePath()), u"ok"_s);
    }
}
