/*
 * Plays several installations against one cloud from a single seed, then reports where their
 * stores disagree. The constructor gives each installation an engine, a store and a clock skew;
 * run() picks one per step, sets the shared clock to that one's time and lets it edit, sync or
 * change its connection. settle() brings them all online and syncs them in turn, and differences()
 * compares the account's stores with the first. Call settle() before differences(), or changes
 * that simply have not travelled yet show up as disagreement.
 */
#include "tests/support/syncsimulation.h"

#include "core/models/habit.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/records/recordcopy.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/democloudbackend.h"
#include "core/services/sync/democloudstore.h"
#include "core/services/sync/quorvalecloud.h"
#include "platform/uuidtext.h"
#include "tests/support/coroutinerunner.h"
#include "tests/support/storedrecords.h"

#include <QCoreApplication>
#include <QMap>
#include <QTimeZone>
#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
// Passes run only when the simulation says so, never from a timer.
constexpr std::chrono::hours noAutomaticPass { 24 };
// These rounds run even when nothing waits to be sent, since an installation without changes of
// its own may still have to pull what the others pushed.
constexpr int settleRounds = 8;
// Rounds a settle may add while changes still wait, as a device that kept a newer edit sends its
// record again.
constexpr int extraSettleRounds = 8;

// Delivers what is already posted, then runs the pending events and returns without waiting for
// new ones.
void processEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Every synchronised record the simulation touches, by kind and id, as its payload.
QMap<QString, QByteArray> recordsOf(ModelContext &context)
{
    QMap<QString, QByteArray> records;
    // The key joins kind and id, so records of different kinds stay apart and two stores can be
    // compared key by key. A record that cannot be encoded still gets its key, with an empty
    // payload.
    const auto add = [&records](QStringView kind, const auto &record) {
        records.insert(kind.toString() + u' ' + UuidText::format(record.id()),
                       SyncJson::encode(RecordCopy::from(record)).value_or(QByteArray()));
    };
    for (const TaskItem *task : storedRecords<TaskItem>(context)) {
        // A task's tags are a set: the order each store keeps them in is its own.
        RecordDTO::Task copy = RecordCopy::from(*task);
        std::sort(copy.tagIDs.begin(), copy.tagIDs.end());
        // Names are cleared too, so a task is compared by its tag ids alone; a renamed tag shows
        // up once, in the tag's own record.
        copy.tagNames.reset();
        records.insert(u"task "_s + UuidText::format(task->id()), SyncJson::encode(copy).value_or(QByteArray()));
    }
    for (const TaskList *list : storedRecords<TaskList>(context))
        add(u"list", *list);
    for (const TaskComment *comment : storedRecords<TaskComment>(context))
        add(u"comment", *comment);
    for (const Tag *tag : storedRecords<Tag>(context))
        add(u"tag", *tag);
    for (const Habit *habit : storedRecords<Habit>(context))
        add(u"habit", *habit);
    return records;
}
} // namespace

// Signs up on the first call and keeps the session, so each later call, also from the partner
// methods, names the same account. If the sign-up fails, a session with a random id is kept in the
// same way.
SyncSession DemoCloudFolder::account()
{
    if (!m_account) {
        DemoCloudStore store(m_folder.path());
        const SyncResult<SyncSession> signedUp = store.signUp(u"me@example.org"_s, u"secret"_s, u"Me"_s);
        // Each installation is signed in to the account it is given, not the one signed up last.
        store.removeSession();
        m_account =
            signedUp.isOk() ? signedUp.value() : SyncSession { QUuid::createUuid(), u"me@example.org"_s, u"Me"_s };
    }
    return *m_account;
}

// Makes the link first, because the partner's session is read back from the status of the account.
// The constructor of the simulation calls this before it makes any back end.
std::optional<SyncSession> DemoCloudFolder::partnerAccount()
{
    DemoCloudStore store(m_folder.path());
    store.linkDemoPartner(account());
    // The partner's installations make its edits; the demo's own partner never acts here.
    m_launch.partnerActed = true;
    return store.partnerStatus(account().accountID).partner;
}

// Leaves m_launch.partnerActed as it is, unlike partnerAccount(), so the demo's own partner is not
// held back.
void DemoCloudFolder::pairWithItsPartner()
{
    DemoCloudStore(m_folder.path()).linkDemoPartner(account());
}

// Asks the store in the folder directly rather than an installation's engine, so no engine's pull
// cursor moves.
QList<RemoteChange> DemoCloudFolder::readFromOthersBy(const QUuid &account)
{
    return DemoCloudStore(m_folder.path()).pull(std::nullopt, account, std::nullopt);
}

// The account id goes unused: a back end is made for a folder and a device, and the session is
// handed over with calls such as push(). Both latencies are zero so that a pass does not wait for
// simulated network time.
std::unique_ptr<SyncBackend> DemoCloudFolder::makeBackend(const QUuid &deviceID, const QUuid &)
{
    auto backend = std::make_unique<DemoCloudBackend>(m_folder.path(), deviceID, m_launch, TimerSource::system());
    backend->setLatency(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    return backend;
}

// One simulated installation. Its defaults, local account, engine and store are its own, while the
// settings and the cloud are shared with the others. The defaults and the local account are
// declared before the engine because its constructor takes them, which also makes them outlive it.
struct SyncSimulation::Installation {
    Installation(SimulatedCloud &cloud, const SettingsStore &settings, const SyncSession &session, qint64 skew)
        : engine(localAccount, settings, defaults, TimerSource::system())
        , clockSkewMSecs(skew)
    {
        // The delay, the back end factory and the store are all in place before the session is
        // set, so whatever setting the session starts finds them ready.
        engine.setSyncDelay(noAutomaticPass);
        // The device id is taken from this installation's own defaults, not from the settings all
        // of them share.
        const QUuid device = QuorvaleCloud::installID(defaults);
        // The cloud is captured by reference and must outlive the engine. SyncSimulation declares
        // m_cloud before m_installations, so the installations are destroyed first.
        engine.setBackendFactory(
            [&cloud, device, account = session.accountID] { return cloud.makeBackend(device, account); });
        engine.configure(store.container());
        engine.setSession(session);
    }

    [[nodiscard]] ModelContext &context() const { return store.context(); }

    MemoryUserDefaults defaults;
    LocalAccount localAccount;
    SyncEngine engine;
    MemoryStore store;
    // Added to the simulated time when run() picks this installation; a positive value puts its
    // clock ahead.
    qint64 clockSkewMSecs;
};

SyncSimulation::SyncSimulation(quint32 seed, std::unique_ptr<SimulatedCloud> cloud, int installations,
                               int partnerInstallations, qint64 clockSpreadMSecs)
    : m_random(seed)
    , m_clock(m_calendar.at(2026, 3, 11, 10, 0))
    , m_cloud(std::move(cloud))
    , m_accountInstallations(installations)
{
    m_settings.setSyncEnabled(true);
    m_settings.setSyncBackend(u"demo"_s);
    const SyncSession session = m_cloud->account();
    const std::optional<SyncSession> partner =
        partnerInstallations > 0 ? m_cloud->partnerAccount() : std::optional<SyncSession>();
    // The account's installations come first, and isPartners() and differences() rely on that.
    // With 3 and 2 asked for, indexes 0 to 2 are the account's and 3 to 4 the partner's; if the
    // cloud has no partner account, only the first 3 are made.
    for (int i = 0; i < installations + (partner ? partnerInstallations : 0); ++i) {
        // Drawn as it always was for a small spread, so that a seed replays its steps.
        const qint64 skew = clockSpreadMSecs < std::numeric_limits<qint32>::max() / 2
            ? qint64(m_random.bounded(quint32(2 * clockSpreadMSecs + 1))) - clockSpreadMSecs
            : m_random.bounded(-clockSpreadMSecs, clockSpreadMSecs + 1);
        m_installations.push_back(
            std::make_unique<Installation>(*m_cloud, m_settings, i < installations ? session : *partner, skew));
    }
    processEvents();
}

// The members are destroyed only after this body, so events still posted run while the
// installations, the cloud and the clock exist.
SyncSimulation::~SyncSimulation()
{
    processEvents();
}

// Gives 0 to count - 1. For a count of zero it returns 0 without drawing, so the random sequence
// does not advance, and a caller must check for an empty list before using the result as an index.
int SyncSimulation::pick(int count)
{
    return count > 0 ? int(m_random.bounded(quint32(count))) : 0;
}

// Each step adds 1 to 5000 ms to the elapsed time. The clock is set from the start rather than
// advanced, so skews never add up: 7000 ms elapsed with a skew of -1500 gives start + 5500, and
// the next step at 7300 with 2000 gives start + 9300. It can therefore also go back between steps.
void SyncSimulation::run(int steps)
{
    const QDateTime start = m_clock.now();
    qint64 elapsed = 0;
    for (int step = 0; step < steps; ++step) {
        elapsed += 1 + m_random.bounded(5000);
        Installation &installation = *m_installations.at(size_t(pick(int(m_installations.size()))));
        m_clock.set(start.addMSecs(elapsed + installation.clockSkewMSecs));
        const int roll = pick(100);
        // Rolls 0 to 69 edit, 70 to 91 sync and 92 to 99 switch the connection: 70, 22 and 8
        // percent.
        if (roll < 70) {
            edit(installation);
        } else if (roll < 92) {
            pass(installation);
        } else {
            installation.engine.setNetworkReachable(!installation.engine.isOnline());
        }
        processEvents();
    }
    // Takes the last installation's skew off again, so that a further run() starts from the time
    // that really elapsed.
    m_clock.set(start.addMSecs(elapsed));
}

// QCoro::waitFor runs an event loop until the coroutine has finished, so the pass is over when
// this returns.
void SyncSimulation::pass(Installation &installation)
{
    QCoro::waitFor(installation.engine.syncNow());
}

// at() throws std::out_of_range for an index beyond the installations; a negative one turns into a
// huge size_t and fails the same way. The other methods that take an index behave alike.
ModelContext &SyncSimulation::store(int installation) const
{
    return m_installations.at(size_t(installation))->context();
}

// Uses the clock as it stands. The installation's skew is not added, so a scripted case that wants
// it must set the clock from clockSkew() first.
void SyncSimulation::pass(int installation)
{
    pass(*m_installations.at(size_t(installation)));
    processEvents();
}

std::optional<QDateTime> SyncSimulation::newestServerTimeSeen(int installation) const
{
    return m_installations.at(size_t(installation))->engine.pullCursor();
}

qint64 SyncSimulation::clockSkew(int installation) const
{
    return m_installations.at(size_t(installation))->clockSkewMSecs;
}

void SyncSimulation::setOnline(int installation, bool online)
{
    m_installations.at(size_t(installation))->engine.setNetworkReachable(online);
}

bool SyncSimulation::isOnline(int installation) const
{
    return m_installations.at(size_t(installation))->engine.isOnline();
}

bool SyncSimulation::hasWaiting(int installation) const
{
    return m_installations.at(size_t(installation))->engine.pendingCount() > 0;
}

// The change goes through a back end made for this writer and touches no engine, so the
// installations learn of it only by a later pull. The payload must carry its record's UUID as text
// under "id"; other text gives a null id.
void SyncSimulation::pushAsOtherWriter(const QUuid &writer, const QJsonObject &task, const QDateTime &madeAt)
{
    const SyncSession account = m_cloud->account();
    const std::unique_ptr<SyncBackend> backend = m_cloud->makeBackend(writer, account.accountID);
    const RemoteChange change { u"task"_s,    QUuid::fromString(task.value(u"id"_s).toString()),
                                u"upsert"_s,  SyncJson::encode(task),
                                madeAt,       madeAt,
                                std::nullopt, account.accountID,
                                writer };
    if (!runToEnd(backend->push({ change }, account)).isOk())
        qWarning("simulation: the other writer's push failed");
}

// Runs 8 rounds at least and 16 at most. If changes still wait after the last round it returns all
// the same, and differences() then lists them.
void SyncSimulation::settle()
{
    for (const auto &installation : m_installations)
        installation->engine.setNetworkReachable(true);
    const auto waiting = [this] {
        return std::any_of(m_installations.cbegin(), m_installations.cend(),
                           [](const auto &installation) { return installation->engine.pendingCount() > 0; });
    };
    for (int round = 0; round < settleRounds + extraSettleRounds; ++round) {
        // Rounds count from 0, so the first check comes after eight full rounds.
        if (round >= settleRounds && !waiting())
            break;
        for (const auto &installation : m_installations) {
            // The skews play no part here: the installations all read the same clock, moved on
            // before each pass.
            m_clock.advance(1);
            pass(*installation);
            processEvents();
        }
    }
}

// Makes one random change in the installation's store and saves it. A case that finds no record to
// work on changes nothing. The order and number of draws decide what a seed replays, so an added
// or moved draw changes each run that follows from it.
void SyncSimulation::edit(Installation &installation)
{
    ModelContext &context = installation.context();
    // Inside run() the clock already includes this installation's skew, so the times stamped below
    // are as wrong as its own clock.
    const QDateTime now = m_clock.now();
    const QList<TaskItem *> tasks = storedRecords<TaskItem>(context);
    const QList<TaskList *> lists = storedRecords<TaskList>(context);
    const QList<TaskComment *> comments = storedRecords<TaskComment>(context);
    const auto someTask = [&]() -> TaskItem * { return tasks.isEmpty() ? nullptr : tasks.at(pick(int(tasks.size()))); };
    // One draw in four gives no list even when there are some, so tasks are also created outside
    // lists and moved out of them.
    const auto someList = [&]() -> TaskList * {
        return lists.isEmpty() || pick(4) == 0 ? nullptr : lists.at(pick(int(lists.size())));
    };
    const auto touched = [&now](TaskItem *task) { task->setModifiedAt(now); };
    const QString word = u"w%1"_s.arg(m_random.bounded(1000));
    // Of eleven equally likely values, 0 and 1 both create a task, and 10 falls to the default,
    // which edits or deletes a comment with even odds.
    switch (pick(11)) {
    case 0:
    case 1: {
        auto *task = new TaskItem(u"Task "_s + word);
        task->setCreatedAt(now);
        task->setModifiedAt(now);
        task->setList(someList());
        context.insert(task);
        break;
    }
    case 2:
        if (TaskItem *task = someTask()) {
            task->setTitle(task->title() + u" "_s + word);
            touched(task);
        }
        break;
    case 3:
        if (TaskItem *task = someTask()) {
            task->setIsCompleted(!task->isCompleted());
            // Reads the flag after the switch: a task just completed gets a time, a reopened one
            // loses it.
            task->setCompletedAt(task->isCompleted() ? std::optional(now) : std::nullopt);
            touched(task);
        }
        break;
    case 4:
        if (TaskItem *task = someTask())
            context.remove(task);
        break;
    case 5:
        if (TaskItem *task = someTask()) {
            task->setList(someList());
            touched(task);
        }
        break;
    case 6:
        if (TaskItem *parent = someTask()) {
            auto *subtask = new TaskItem(u"Step "_s + word);
            subtask->setCreatedAt(now);
            subtask->setModifiedAt(now);
            // A subtask starts in its parent's list, which may be none.
            subtask->setList(parent->list());
            context.insert(subtask);
            subtask->setParentTask(parent);
        }
        break;
    case 7:
        context.insert(new TaskList(u"List "_s + word));
        break;
    case 8:
        if (TaskList *list = someList())
            list->setName(list->name() + u" "_s + word);
        break;
    case 9:
        if (TaskItem *task = someTask()) {
            auto *comment = new TaskComment(u"Note "_s + word, std::nullopt, task);
            comment->setCreatedAt(now);
            context.insert(comment);
        }
        break;
    default:
        if (!comments.isEmpty()) {
            TaskComment *comment = comments.at(pick(int(comments.size())));
            if (pick(2) == 0)
                comment->setText(comment->text() + u" "_s + word);
            else
                context.remove(comment);
        }
        break;
    }
    // A failed save is only logged, and the run goes on.
    if (const StoreStatus saved = context.save(); !saved.isOk())
        qWarning("simulation save failed: %s", qUtf8Printable(saved.detail()));
}

// Compares in both directions. If the first installation holds A and B and another holds a changed
// B and C, the result says that it lacks A, differs on B and has an extra C.
QStringList SyncSimulation::differences() const
{
    QStringList differences;
    const QMap<QString, QByteArray> reference = recordsOf(m_installations.front()->context());
    // Stops before the partner's installations, whose stores belong to another account.
    for (size_t i = 1; i < size_t(m_accountInstallations); ++i) {
        const QMap<QString, QByteArray> other = recordsOf(m_installations.at(i)->context());
        for (auto it = reference.cbegin(); it != reference.cend(); ++it) {
            // Key and payload go into one arg() call, which fills its places at once; chained
            // calls could replace a "%3" that happens to stand in the inserted text.
            if (!other.contains(it.key()))
                differences.append(
                    u"installation %1 lacks %2: %3"_s.arg(i).arg(it.key(), QString::fromUtf8(it.value())));
            else if (other.value(it.key()) != it.value())
                differences.append(u"installation %1 differs on %2:\n  %3\n  %4"_s.arg(i).arg(
                    it.key(), QString::fromUtf8(it.value()), QString::fromUtf8(other.value(it.key()))));
        }
        for (auto it = other.cbegin(); it != other.cend(); ++it) {
            if (!reference.contains(it.key()))
                differences.append(u"installation %1 has an extra %2"_s.arg(i).arg(it.key()));
        }
    }
    // Waiting changes are checked for the partner's installations too.
    for (size_t i = 0; i < m_installations.size(); ++i) {
        if (m_installations.at(i)->engine.pendingCount() > 0)
            differences.append(u"installation %1 still has %2 changes waiting"_s.arg(i).arg(
                m_installations.at(i)->engine.pendingCount()));
    }
    return differences;
}
