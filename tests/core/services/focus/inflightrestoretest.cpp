/*
 * Checks that a focus session survives the app being closed. The engine keeps a JSON record of the
 * running session in the user defaults, and restoreInFlightSession() on a relaunched engine turns
 * it back into a running, paused or finished session. A test gets its record either from a real
 * engine or from store(), then relaunches, moves the clock by the time the app was closed, and
 * restores. That order matters, because the restored state depends on how far the clock is past
 * the recorded dates.
 */
#include "core/services/focus/inflightsession.h"
#include "core/services/shell/settingsstore.h"
#include "platform/jsoncoding.h"
#include "platform/userdefaults.h"
#include "tests/core/services/focus/focusenginefixture.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

class InFlightRestoreTest : public FocusEngineFixture {
protected:
    // Keeps an absent key apart from an empty value, since "the record is gone" is what several
    // tests assert.
    [[nodiscard]] std::optional<QByteArray> stored() const
    {
        const std::optional<QVariant> value = m_defaults.value(SettingsStore::inFlightFocusSessionKey);
        return value ? std::optional(value->toByteArray()) : std::nullopt;
    }
    void store(const QJsonObject &record)
    {
        m_defaults.setValue(SettingsStore::inFlightFocusSessionKey, JsonCoding::toCompactBytes(record));
    }
    // A kept focus session that started now and ends in 25 minutes.
    [[nodiscard]] QJsonObject runningRecord() const
    {
        // Both dates derive from the clock at the time of the call, so build the record before
        // advancing the clock. It has no linkedTaskID and no pauseStartedAt; tests that need a
        // task id add it themselves.
        const double start = JsonCoding::toReferenceSeconds(m_clock.now());
        return { { u"startedAt"_s, start },       { u"endDate"_s, start + 1500 },
                 { u"modeRaw"_s, u"focus"_s },    { u"totalSeconds"_s, 1500 },
                 { u"pausedSeconds"_s, 0 },       { u"linkedTaskTitle"_s, u"Essay"_s },
                 { u"subjectName"_s, u"Math"_s }, { u"linkedListName"_s, u"School"_s },
                 { u"plantID"_s, u"oak"_s } };
    }
};

TEST_F(InFlightRestoreTest, RecordIsWrittenOnStartPauseAndResumeAndGoneWhenTheSessionEnds)
{
    const QUuid task = QUuid::createUuid();
    focus().setLinkedTask(task, u"Essay"_s);
    focus().start();
    std::optional<InFlightSession> record = InFlightSession::fromJson(stored().value_or(QByteArray()));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->startedAt, m_clock.now());
    EXPECT_EQ(record->endDate, m_clock.now().addSecs(1500));
    EXPECT_EQ(record->linkedTaskID, task);
    EXPECT_FALSE(record->pauseStartedAt);

    runFor(60);
    focus().pause();
    record = InFlightSession::fromJson(stored().value_or(QByteArray()));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->pauseStartedAt, m_clock.now());

    // By now 1560 s have passed since the start, beyond the first recorded end at 1500 s, yet a
    // paused session does not expire.
    runFor(1500);
    EXPECT_TRUE(stored()) << "a pause keeps the record";
    focus().giveUp();
    EXPECT_FALSE(stored());
}

TEST_F(InFlightRestoreTest, RecordUsesReferenceDatesAndUpperCaseIds)
{
    const QUuid task = QUuid::createUuid();
    focus().setLinkedTask(task, u"Essay"_s);
    focus().start();
    const QJsonObject json = QJsonDocument::fromJson(stored().value_or(QByteArray())).object();
    EXPECT_DOUBLE_EQ(json.value(u"startedAt"_s).toDouble(), JsonCoding::toReferenceSeconds(m_clock.now()));
    EXPECT_EQ(json.value(u"linkedTaskID"_s).toString(), task.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(json.value(u"modeRaw"_s).toString(), u"focus"_s);
    EXPECT_FALSE(json.contains(u"linkedListID"_s));
    EXPECT_FALSE(json.contains(u"pauseStartedAt"_s));
}

TEST_F(InFlightRestoreTest, RunningSessionContinuesAfterRelaunch)
{
    focus().setSubjectName(u"Math"_s);
    focus().start();
    const QDateTime started = m_clock.now();
    runFor(300);
    relaunch();
    m_clock.advance(600);
    focus().restoreInFlightSession();

    EXPECT_EQ(focus().phase(), Phase::Running);
    // Time while closed counts for a running session: 300 s before the quit and 600 s after it
    // leave 600 of 1500.
    EXPECT_EQ(focus().remainingSeconds(), 600);
    EXPECT_EQ(focus().totalSeconds(), 1500);
    EXPECT_EQ(focus().cycleCount(), 0);
    EXPECT_EQ(focus().subjectName(), u"Math"_s);
    EXPECT_TRUE(focus().isTicking());
    runFor(600);
    ASSERT_EQ(sessions().size(), 1);
    // The stored session keeps its first start, not the time of the restore.
    EXPECT_EQ(sessions().constFirst()->startedAt(), started);
}

TEST_F(InFlightRestoreTest, PausedSessionComesBackPausedBeforeOrAfterItsEnd)
{
    for (const int absence : { 60, 3600 }) {
        SCOPED_TRACE(absence);
        // Without an empty context and a fresh engine, the second round would count the first
        // round's session as well.
        context().removeAll();
        relaunch();
        focus().start();
        m_clock.set(m_clock.now().addMSecs(1409600)); // 90.4 s before the end
        focus().pause();
        relaunch();
        m_clock.advance(absence);
        focus().restoreInFlightSession();

        EXPECT_EQ(focus().phase(), Phase::Paused);
        // The 90.4 s left round up to 91. After an absence of 3600 s the recorded end is long
        // past, but the pause still holds the remaining time.
        EXPECT_EQ(focus().remainingSeconds(), 91);
        EXPECT_FALSE(focus().isTicking());
        EXPECT_TRUE(stored());

        focus().resume();
        // The whole absence becomes pause time, so resuming leaves the remaining time unchanged.
        EXPECT_EQ(focus().pausedSeconds(), absence);
        EXPECT_EQ(focus().remainingSeconds(), 91);
        runFor(91);
        EXPECT_EQ(sessions().size(), 1) << "the focus time before the quit is not lost";
        focus().skip();
    }
}

TEST_F(InFlightRestoreTest, SessionThatEndedWhileClosedIsStoredAndAwardedOnce)
{
    focus().setLinkedTask(QUuid::createUuid(), u"Essay"_s);
    focus().start();
    const QDateTime end = m_clock.now().addSecs(1500);
    relaunch();
    m_clock.advance(7200);
    focus().restoreInFlightSession();

    ASSERT_EQ(sessions().size(), 1);
    FocusSession *session = sessions().constFirst();
    EXPECT_TRUE(session->completed());
    // The end is the planned one, 25 minutes after the start, although the restore happens two
    // hours after it.
    EXPECT_EQ(session->endedAt(), end);
    EXPECT_EQ(session->durationSeconds(), 1500);
    EXPECT_EQ(session->pointsEarned(), 25) << "the minutes until the reward is installed";
    EXPECT_EQ(session->taskTitle(), u"Essay"_s);
    EXPECT_EQ(focus().phase(), Phase::Idle);
    EXPECT_EQ(focus().mode(), Mode::Focus);
    EXPECT_EQ(focus().cycleCount(), 0);
    EXPECT_FALSE(stored());
    // A session that ended in the past is stored silently, with no sound or notification on
    // relaunch.
    EXPECT_TRUE(m_sounds.isEmpty());
    EXPECT_TRUE(m_notifications.delivered().isEmpty());
    EXPECT_EQ(focus().sessionAwaitingAward(), session);

    int calls = 0;
    const auto handler = [&calls](FocusSession &, int minutes) {
        ++calls;
        return minutes + 11;
    };
    // The first call hands the waiting session to the handler, which turns 25 minutes into 25 + 11
    // = 36 points. The second finds nothing waiting, so the reward is not given twice.
    focus().setOnSessionComplete(handler);
    focus().setOnSessionComplete(handler);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(session->pointsEarned(), 36);
    EXPECT_EQ(focus().sessionAwaitingAward(), nullptr);
}

TEST_F(InFlightRestoreTest, RecordsThatAreNotRestored)
{
    struct Case {
        const char *name;
        std::function<void(QJsonObject &)> edit;
        bool keptInDefaults;
    };
    // The first two records are well formed but name a mode that is not restored, and they are
    // removed; the match is case-sensitive, so "Focus" is unknown. The other three lack a field or
    // hold a malformed one, and they stay in the defaults.
    const Case cases[] = {
        { "a short break", [](QJsonObject &r) { r[u"modeRaw"_s] = u"shortBreak"_s; }, false },
        { "an unknown mode", [](QJsonObject &r) { r[u"modeRaw"_s] = u"Focus"_s; }, false },
        { "no plant", [](QJsonObject &r) { r.remove(u"plantID"_s); }, true },
        { "a text for a number", [](QJsonObject &r) { r[u"totalSeconds"_s] = u"1500"_s; }, true },
        { "a bad task id", [](QJsonObject &r) { r[u"linkedTaskID"_s] = u"nope"_s; }, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject record = runningRecord();
        c.edit(record);
        store(record);
        relaunch();
        focus().restoreInFlightSession();
        EXPECT_EQ(focus().phase(), Phase::Idle);
        // The record names "oak" where it names a plant, so "sprout" shows that no part of a
        // refused record reached the engine.
        EXPECT_EQ(focus().plantID(), u"sprout"_s);
        EXPECT_EQ(stored().has_value(), c.keptInDefaults);
    }
}

TEST_F(InFlightRestoreTest, AbsentOrNullTaskIdRestoresWithoutTask)
{
    for (const QJsonValue &id : { QJsonValue(QJsonValue::Undefined), QJsonValue(QJsonValue::Null) }) {
        QJsonObject record = runningRecord();
        // Undefined stands for a missing key, so nothing is inserted; null is written out. Both
        // mean "no task", unlike a malformed id, which rejects the record.
        if (!id.isUndefined())
            record.insert(u"linkedTaskID"_s, id);
        store(record);
        relaunch();
        focus().restoreInFlightSession();
        EXPECT_EQ(focus().phase(), Phase::Running);
        EXPECT_FALSE(focus().linkedTaskID());
        EXPECT_EQ(focus().plantID(), u"oak"_s);
        EXPECT_EQ(focus().linkedListName(), u"School"_s);
    }
}

TEST_F(InFlightRestoreTest, ExpiredSessionWithoutStoreLeavesNoTrace)
{
    store(runningRecord());
    // Built without a context, this engine has nowhere to put the finished session. The 1600 s
    // below take the clock past the end at 1500 s.
    FocusEngine engine(m_settings, m_timers);
    m_clock.advance(1600);
    engine.restoreInFlightSession();
    EXPECT_FALSE(stored());
    EXPECT_TRUE(sessions().isEmpty());
    EXPECT_EQ(engine.plantID(), u"oak"_s) << "the links come back in every case";
}
