/*
 * Exercises a list model that keeps its rows in step with a query over stored records, or with
 * rows handed to it ready made. The fixture seeds a store, attaches a model and a consistency
 * tester, and starts a log of the model's signals last, so the log begins empty. A query test
 * edits records, runs the event loop so that the changes reach the model, then compares the logged
 * steps and the final order, often with a fresh fetch. Tests of computed rows build their own
 * model and need no event loop, because handing over rows signals at once.
 */
#include "app/models/livequerymodel.h"

#include "tests/platform/store/storefixture.h"
#include "tests/support/printers.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Flagged samples by their small number; ties by text.
FetchDescriptor<Sample> flaggedBySmall()
{
    FetchDescriptor<Sample> fetch;
    fetch.predicate = [](const Sample &s) { return s.flag(); };
    // Text as the second key settles the order wherever small repeats, as it does in the batch of
    // 6000, so a fetch and the model can be compared row by row.
    fetch.sortBy = { SortDescriptor<Sample>::by(&Sample::small), SortDescriptor<Sample>::by(&Sample::text) };
    return fetch;
}

// The downcast is unchecked, so the records have to come from a query over Sample.
QStringList textsOf(const QList<PersistentModel *> &records)
{
    QStringList texts;
    for (const PersistentModel *record : records)
        texts.append(static_cast<const Sample *>(record)->text());
    return texts;
}

QStringList textsOf(const QList<Sample *> &samples)
{
    // A list of Sample pointers does not convert to a list of base pointers, so the range
    // constructor converts them one by one.
    return textsOf(QList<PersistentModel *>(samples.cbegin(), samples.cend()));
}

// Writes down every structural and data signal of a model, e.g. "move 3-3 to 1; data 2 [small]".
class SignalLog : public QObject {
public:
    explicit SignalLog(QAbstractItemModel &model)
    {
        // Passing this object as the context ends the connections when the log is destroyed, so no
        // lambda can append to a log that is gone.
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { add(u"insert %1-%2"_s.arg(first).arg(last)); });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int last) { add(u"remove %1-%2"_s.arg(first).arg(last)); });
        connect(&model, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex &, int first, int last, const QModelIndex &, int row) {
                    // Qt counts the destination before the row leaves its old place. A row moved
                    // down therefore lands one lower than the number logged: "move 0-0 to 3"
                    // leaves it at row 2, while "move 3-3 to 0" leaves it at row 0.
                    add(u"move %1-%2 to %3"_s.arg(first).arg(last).arg(row));
                });
        connect(&model, &QAbstractItemModel::modelReset, this, [this] { add(u"reset"_s); });
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [this, &model](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                    QStringList names;
                    // An empty role list is Qt's way of saying that any role may have changed. It
                    // is logged as "[]", which the tests tell apart from a list of named roles.
                    for (int role : roles)
                        names.append(QString::fromLatin1(model.roleNames().value(role)));
                    const QString rows =
                        from.row() == to.row() ? QString::number(from.row()) : u"%1-%2"_s.arg(from.row()).arg(to.row());
                    add(u"data %1 [%2]"_s.arg(rows, names.join(u',')));
                });
    }
    [[nodiscard]] QString text() const { return m_entries.join(u"; "_s); }
    void clear() { m_entries.clear(); }

private:
    void add(const QString &entry) { m_entries.append(entry); }
    QStringList m_entries;
};

// Four flagged samples a, b, c, d (small 10 to 40, b and c in a folder) and one unflagged, x (25),
// shown by a model with a property role, a second property role and a role computed from one.
class LiveQueryModelTest : public StoreFixture {
public:
    // Also called by hand, once for each case of a table, so it has to work on a fixture that is
    // already in use. The log, the tester and the model go first, in that order, because each
    // refers to the one after it and the model refers to the context that open() is about to
    // supply.
    void SetUp() override
    {
        m_log.reset();
        m_tester.reset();
        m_model.reset();
        ModelContext &context = open();
        folder = context.insert(new SampleFolder(u"f"_s));
        const struct {
            const char16_t *text;
            int small;
            bool flag;
        } seeds[] = {
            { u"a", 10, true }, { u"b", 20, true }, { u"c", 30, true }, { u"d", 40, true }, { u"x", 25, false }
        };
        for (const auto &seed : seeds) {
            auto *sample = context.insert(new Sample(QString::fromUtf16(seed.text)));
            sample->setSmall(seed.small);
            sample->setFlag(seed.flag);
            // The texts are the same on each run, and inserting an existing key replaces its
            // value, so after a second SetUp the hash points at the new records only.
            samples.insert(sample->text(), sample);
        }
        // Two neighbouring rows share the folder, so deleting it by cascade can show up as one
        // range, and renaming it affects exactly b and c.
        samples[u"b"_s]->setFolder(folder);
        samples[u"c"_s]->setFolder(folder);
        // Delivers the changes made by seeding while no model is listening, so they cannot show up
        // later as signals of the test.
        QCoreApplication::processEvents();
        watch(LiveQuery::of(flaggedBySmall()));
    }

    // Replaces the model with one for the given query and leaves its log empty. Tests call it
    // again when they need another predicate, order or section rule, and references obtained
    // earlier from model() or log() are dangling afterwards.
    void watch(LiveQuery query)
    {
        m_log.reset();
        m_tester.reset();
        m_model = std::make_unique<LiveQueryModel>(context(), std::move(query));
        m_model->addPropertyRole("text", "text");
        m_model->addPropertyRole("small", "small");
        // The last argument names the property the function reads. That is how a change to small
        // is reported as "[small,twice]", while a change to text leaves this role out.
        m_model->addRole<Sample>("twice", [](const Sample &s) { return s.small() * 2; }, { "small" });
        // In Fatal mode an inconsistent signal or index aborts the run at the point where it
        // happens, instead of only failing a later comparison.
        m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
        m_log = std::make_unique<SignalLog>(*m_model);
    }

    [[nodiscard]] ModelContext &context() const { return m_container->mainContext(); }
    // The record is inserted before its properties are set, so the model is told of three changes
    // in one turn. The tests expect a single insert at the final position and no data signal after
    // it.
    [[nodiscard]] Sample *insertSample(const QString &text, int small, bool flag)
    {
        auto *sample = context().insert(new Sample(text));
        sample->setSmall(small);
        sample->setFlag(flag);
        return sample;
    }
    [[nodiscard]] LiveQueryModel &model() const { return *m_model; }
    [[nodiscard]] SignalLog &log() const { return *m_log; }

    SampleFolder *folder = nullptr;
    QHash<QString, Sample *> samples;

private:
    // Members are destroyed in reverse order, so the log and the tester go before the model they
    // observe.
    std::unique_ptr<LiveQueryModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<SignalLog> m_log;
};
} // namespace

// Runs a table of edits, each on a freshly seeded store, and checks the exact signals as well as
// the order they lead to.
TEST_F(LiveQueryModelTest, EditsArriveAsTheSmallestRowChanges)
{
    const struct {
        const char *name;
        // The edit receives the fixture as an argument because the table is built before SetUp
        // replaces the records. A pointer captured here would belong to the store of an earlier
        // run.
        std::function<void(LiveQueryModelTest &)> edit;
        QString expectedSignals;
        QStringList order;
    } cases[] = {
        { "inserting a match inserts its row in sort order",
          [](LiveQueryModelTest &t) { (void)t.insertSample(u"e"_s, 25, true); },
          u"insert 2-2"_s,
          { u"a"_s, u"b"_s, u"e"_s, u"c"_s, u"d"_s } },
        { "inserting a record that does not match signals nothing",
          [](LiveQueryModelTest &t) { (void)t.insertSample(u"e"_s, 25, false); },
          QString(),
          { u"a"_s, u"b"_s, u"c"_s, u"d"_s } },
        { "an update into the predicate inserts",
          [](LiveQueryModelTest &t) { t.samples[u"x"_s]->setFlag(true); },
          u"insert 2-2"_s,
          { u"a"_s, u"b"_s, u"x"_s, u"c"_s, u"d"_s } },
        { "an update out of the predicate removes",
          [](LiveQueryModelTest &t) { t.samples[u"b"_s]->setFlag(false); },
          u"remove 1-1"_s,
          { u"a"_s, u"c"_s, u"d"_s } },
        { "a sort key change moves the row and names the changed roles",
          [](LiveQueryModelTest &t) { t.samples[u"a"_s]->setSmall(35); },
          u"move 0-0 to 3; data 2 [small,twice]"_s,
          { u"b"_s, u"c"_s, u"a"_s, u"d"_s } },
        { "a sort key change within the neighbours does not move",
          [](LiveQueryModelTest &t) { t.samples[u"b"_s]->setSmall(21); },
          u"data 1 [small,twice]"_s,
          { u"a"_s, u"b"_s, u"c"_s, u"d"_s } },
        { "a move towards the end",
          [](LiveQueryModelTest &t) { t.samples[u"d"_s]->setSmall(5); },
          u"move 3-3 to 0; data 0 [small,twice]"_s,
          { u"d"_s, u"a"_s, u"b"_s, u"c"_s } },
        { "deleting removes",
          [](LiveQueryModelTest &t) { t.context().remove(t.samples[u"c"_s]); },
          u"remove 2-2"_s,
          { u"a"_s, u"b"_s, u"d"_s } },
        { "a cascade removes adjacent rows at once",
          [](LiveQueryModelTest &t) { t.context().remove(t.folder); },
          u"remove 1-2"_s,
          { u"a"_s, u"d"_s } },
        { "a change that no role shows signals nothing",
          [](LiveQueryModelTest &t) { t.samples[u"a"_s]->setRatio(0.5); },
          QString(),
          { u"a"_s, u"b"_s, u"c"_s, u"d"_s } },
        { "a text change names only the text role",
          [](LiveQueryModelTest &t) { t.samples[u"a"_s]->setText(u"a2"_s); },
          u"data 0 [text]"_s,
          { u"a2"_s, u"b"_s, u"c"_s, u"d"_s } },
        { "a relation change refreshes every role of the row",
          [](LiveQueryModelTest &t) { t.samples[u"a"_s]->setFolder(t.folder); },
          u"data 0 []"_s,
          { u"a"_s, u"b"_s, u"c"_s, u"d"_s } },
        { "a change to another type signals nothing",
          [](LiveQueryModelTest &t) {
              // The query reads neither folders nor labels and declares no dependency on them, so
              // the rows stay silent even though b and c are in the renamed folder.
              t.folder->setName(u"g"_s);
              t.context().insert(new SampleLabel(u"l"_s));
          },
          QString(),
          { u"a"_s, u"b"_s, u"c"_s, u"d"_s } },
        { "several edits in one turn",
          [](LiveQueryModelTest &t) {
              // Each step counts rows as the steps before it left them. From a, b, c, d the
              // removal of b gives a, c, d; moving row 2 to 0 gives d, a, c; inserting e (15) at 2
              // gives d, a, e, c. The data signals come last and use these final rows, so a2 is at
              // 1 and d at 0.
              t.samples[u"a"_s]->setText(u"a2"_s);
              t.samples[u"d"_s]->setSmall(5);
              (void)t.insertSample(u"e"_s, 15, true);
              t.samples[u"b"_s]->setFlag(false);
          },
          u"remove 1-1; move 2-2 to 0; insert 2-2; data 1 [text]; data 0 [small,twice]"_s,
          { u"d"_s, u"a2"_s, u"e"_s, u"c"_s } },
        { "a record inserted and deleted in one turn signals nothing",
          [](LiveQueryModelTest &t) { t.context().remove(t.insertSample(u"e"_s, 25, true)); },
          QString(),
          { u"a"_s, u"b"_s, u"c"_s, u"d"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.edit(*this);
        // The edits wait for the event loop, which makes everything an edit function does arrive
        // as one batch.
        QCoreApplication::processEvents();
        EXPECT_EQ(log().text(), c.expectedSignals);
        EXPECT_EQ(textsOf(model().records()), c.order);
        // The expected order is written by hand, so this second comparison makes sure that the
        // model and a plain fetch agree on it.
        EXPECT_EQ(textsOf(model().records()), textsOf(context().fetch(flaggedBySmall()).valueOr({})));
        EXPECT_EQ(model().count(), c.order.size());
    }
}

TEST_F(LiveQueryModelTest, RowsExposeTheRecordAndTheirRoles)
{
    Sample *b = samples[u"b"_s];
    // Row 1 is b, whose small is 20, so the computed role below has to give 40.
    const QModelIndex row = model().index(1);
    EXPECT_EQ(model().data(row, LiveQueryModel::ObjectRole).value<QObject *>(), b);
    const QHash<int, QByteArray> names = model().roleNames();
    EXPECT_EQ(names.value(LiveQueryModel::ObjectRole), "object");
    EXPECT_FALSE(names.contains(LiveQueryModel::SectionRole)); // no sections asked for
    // Role numbers for added roles are handed out by the model, so the tests look them up by name.
    EXPECT_EQ(model().data(row, names.key("text")).toString(), u"b"_s);
    EXPECT_EQ(model().data(row, names.key("twice")).toInt(), 40);
}

TEST_F(LiveQueryModelTest, ManyMovesInOneTurnKeepTheRowsAndEndInFetchOrder)
{
    // Reverses the order: every row but one has to move, and none is reset.
    for (int i = 0; i < 60; ++i)
        (void)insertSample(u"n%1"_s.arg(i, 2, 10, QLatin1Char('0')), 100 + i, true);
    QCoreApplication::processEvents();
    log().clear();
    QSignalSpy moves(&model(), &QAbstractItemModel::rowsMoved);
    // The list is fetched before any edit and keeps its order while the loop changes the sort
    // keys.
    const QList<Sample *> shown = context().fetch(flaggedBySmall()).valueOr({});
    for (Sample *sample : shown)
        sample->setSmall(1000 - sample->small());
    QCoreApplication::processEvents();
    EXPECT_FALSE(log().text().contains(u"reset"_s));
    // In a reversed list no two rows are still in order, so only one of the 64 can stay put and
    // the other 63 have to move.
    EXPECT_EQ(moves.size(), model().count() - 1);
    EXPECT_EQ(textsOf(model().records()), textsOf(context().fetch(flaggedBySmall()).valueOr({})));
}

TEST_F(LiveQueryModelTest, RowsTheOrderTiesStayInPlaceWhenManyChangeAtOnce)
{
    // There is no second sort key here, so the 60 samples with small 100 compare equal and nothing
    // but their present position decides their order.
    FetchDescriptor<Sample> flaggedBySmallOnly;
    flaggedBySmallOnly.predicate = [](const Sample &s) { return s.flag(); };
    flaggedBySmallOnly.sortBy = { SortDescriptor<Sample>::by(&Sample::small) };
    for (int i = 0; i < 60; ++i)
        (void)insertSample(u"tied%1"_s.arg(i), 100, true);
    QCoreApplication::processEvents();
    // The 60 inserts have already been delivered, so the new model starts with them as rows and
    // the spy below counts only what the edits cause.
    watch(LiveQuery::of(flaggedBySmallOnly));
    const QList<PersistentModel *> before = model().records();
    QSignalSpy moves(&model(), &QAbstractItemModel::rowsMoved);

    // Text is not a sort key of this query, so although every row changes in one turn, none has a
    // reason to move.
    for (PersistentModel *record : before) {
        auto *sample = static_cast<Sample *>(record);
        sample->setText(sample->text() + u'!');
    }
    QCoreApplication::processEvents();

    EXPECT_EQ(moves.size(), 0);
    EXPECT_EQ(model().records(), before);
}

TEST_F(LiveQueryModelTest, AChangeToADeclaredDependencyReevaluatesWithoutAReset)
{
    FetchDescriptor<Sample> inWork;
    // The outcome depends on a property of another type. Samples without a folder are ruled out
    // first, which also keeps the name from being read through a null pointer.
    inWork.predicate = [](const Sample &s) { return s.folder() && s.folder()->name() == u"work"_s; };
    inWork.sortBy = { SortDescriptor<Sample>::by(&Sample::small) };
    // Without the declared dependency a renamed folder would not concern this query, as the table
    // above shows with its change to another type.
    watch(LiveQuery::of(inWork).dependingOn(SampleFolder::staticEntityType()));
    EXPECT_EQ(model().count(), 0);

    folder->setName(u"work"_s);
    QCoreApplication::processEvents();
    // Renaming the folder brings in b and c together. The data signal names no roles, since the
    // folder could have affected any of them.
    EXPECT_EQ(log().text(), u"insert 0-1; data 0-1 []"_s);
    EXPECT_EQ(textsOf(model().records()), (QStringList { u"b"_s, u"c"_s }));

    log().clear();
    folder->setName(u"home"_s);
    QCoreApplication::processEvents();
    // Both rows are gone by the time data would be signalled, so only the remove is logged.
    EXPECT_EQ(log().text(), u"remove 0-1"_s);
}

TEST_F(LiveQueryModelTest, SectionsAreARoleRefreshedWithTheirProperties)
{
    watch(
        LiveQuery::of(flaggedBySmall())
            .withSections<Sample>([](const Sample &s) { return s.small() < 25 ? u"low"_s : u"high"_s; }, { "small" }));
    const auto sections = [this] {
        QStringList all;
        for (int row = 0; row < model().rowCount(); ++row)
            all.append(model().data(model().index(row), LiveQueryModel::SectionRole).toString());
        return all;
    };
    EXPECT_EQ(model().roleNames().value(LiveQueryModel::SectionRole), "section");
    EXPECT_EQ(sections(), (QStringList { u"low"_s, u"low"_s, u"high"_s, u"high"_s }));

    samples[u"b"_s]->setSmall(26);
    samples[u"c"_s]->setText(u"c2"_s);
    QCoreApplication::processEvents();
    // At 26, b is still below c (30) and does not move, but it crosses the limit of 25, so its
    // section turns from low to high. The new text of c leaves the section role out.
    EXPECT_EQ(log().text(), u"data 1 [section,small,twice]; data 2 [text]"_s);
    EXPECT_EQ(sections(), (QStringList { u"low"_s, u"high"_s, u"high"_s, u"high"_s }));
}

TEST_F(LiveQueryModelTest, UnsortedRowsFollowInsertionOrder)
{
    FetchDescriptor<Sample> flagged;
    flagged.predicate = [](const Sample &s) { return s.flag(); };
    watch(LiveQuery::of(flagged));
    samples[u"x"_s]->setFlag(true); // inserted after d
    samples[u"b"_s]->setSmall(99);
    (void)insertSample(u"e"_s, 0, true);
    QCoreApplication::processEvents();
    // Without sort keys, small has no influence: b stays at row 1 with 99 and e goes last with 0.
    // Since x was inserted after d and before e, the two new rows are neighbours and arrive in one
    // insert.
    EXPECT_EQ(log().text(), u"insert 4-5; data 1 [small,twice]"_s);
    EXPECT_EQ(textsOf(model().records()), textsOf(context().fetch(flagged).valueOr({})));
}

TEST_F(LiveQueryModelTest, ANewQueryResetsOnceAndUpdatesTheCount)
{
    QSignalSpy counts(&model(), &LiveQueryModel::countChanged);
    FetchDescriptor<Sample> all;
    all.sortBy = { SortDescriptor<Sample>::by(&Sample::small, Qt::DescendingOrder) };
    // Changing the query takes effect at once, so the reset is checked without running the event
    // loop. The new query has no predicate, so x joins and the count goes from 4 to 5.
    model().setQuery(LiveQuery::of(all));
    EXPECT_EQ(log().text(), u"reset"_s);
    EXPECT_EQ(counts.size(), 1);
    EXPECT_EQ(textsOf(model().records()), (QStringList { u"d"_s, u"c"_s, u"x"_s, u"b"_s, u"a"_s }));

    context().remove(samples[u"a"_s]);
    QCoreApplication::processEvents();
    EXPECT_EQ(counts.size(), 2);
    // Reads the count through the property system, the way a QML binding does.
    EXPECT_EQ(model().property("count").toInt(), 4);
}

TEST_F(LiveQueryModelTest, ALargeBatchResetsInsteadOfSignallingEveryRow)
{
    // The keys run from 0 to 49 over and over, so the new rows fall before, between and after a to
    // d, with 120 rows sharing each key. One reset has to stand for them all.
    for (int i = 0; i < 6000; ++i)
        (void)insertSample(u"n%1"_s.arg(i), i % 50, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(log().text(), u"reset"_s);
    EXPECT_EQ(textsOf(model().records()), textsOf(context().fetch(flaggedBySmall()).valueOr({})));
}

TEST_F(LiveQueryModelTest, TheModelLetsGoOfItsRowsWhenTheContextCloses)
{
    // Makes sure there are rows to let go of; otherwise a count of zero after closing would prove
    // nothing.
    ASSERT_EQ(model().count(), 4);
    // The model outlives the context here. It has to drop its record pointers during the call, as
    // no event loop runs before the checks.
    close();
    EXPECT_EQ(model().count(), 0);
    EXPECT_EQ(log().text(), u"reset"_s);
}

// Computed rows: the headers of sections "one" (a, b) and "two" (c, d), handed over whole. A row
// that stays names only the roles that changed.
TEST_F(LiveQueryModelTest, ComputedRowsArriveAsTheSmallestRowChanges)
{
    // Rows built here bypass any predicate, which is why the unflagged x can be shown too.
    const auto row = [this](const char16_t *text, const QString &section, int depth = 0, bool expanded = false) {
        return ListRow::of(samples[QString::fromUtf16(text)], section, depth, expanded);
    };
    const auto header = [](const QString &id, int count, bool collapsed = false) {
        return ListRow::header(id, id.toUpper(), QColor(Qt::red), count, collapsed);
    };
    const QString one = u"one"_s;
    const QString two = u"two"_s;
    // The signals below count from these positions: header one at 0, a and b at 1 and 2, header
    // two at 3, c and d at 4 and 5.
    const QList<ListRow> start { header(one, 2), row(u"a", one), row(u"b", one),
                                 header(two, 2), row(u"c", two), row(u"d", two) };
    // The steps run from the top down, and each sees the rows as the earlier ones left them. When
    // a changes section, it moves from 1 to 4 and so lands at 3; header two has slid up to 2, and
    // that is where its new count is reported. In the swap, header one, a and b leave row 0 in
    // turn for the end, which is 6 each time.
    const struct {
        const char *name;
        QList<ListRow> next;
        QString expectedSignals;
    } cases[] = {
        { "the same rows signal nothing", start, QString() },
        { "a row that changes section moves once and redraws both headers",
          { header(one, 1), row(u"b", one), header(two, 3), row(u"a", two), row(u"c", two), row(u"d", two) },
          u"data 0 [sectionCount]; move 1-1 to 4; data 2 [sectionCount]; data 3 [sectionId]"_s },
        { "collapsing a section removes its rows and redraws its header",
          { header(one, 2, true), header(two, 2), row(u"c", two), row(u"d", two) },
          u"data 0 [collapsed]; remove 1-2"_s },
        { "unfolding a row inserts its nested rows below it",
          { header(one, 2), row(u"a", one, 0, true), row(u"x", one, 1), row(u"b", one), header(two, 2), row(u"c", two),
            row(u"d", two) },
          u"data 1 [expanded]; insert 2-2"_s },
        { "a new section arrives with its header in one insert",
          start + QList<ListRow> { header(u"three"_s, 1), row(u"x", u"three"_s) }, u"insert 6-7"_s },
        { "sections that swap places move the rows of one",
          { header(two, 2), row(u"c", two), row(u"d", two), header(one, 2), row(u"a", one), row(u"b", one) },
          u"move 0-0 to 6; move 0-0 to 6; move 0-0 to 6"_s },
        { "a row shown twice resets", { header(one, 2), row(u"a", one), row(u"a", one) }, u"reset"_s },
        { "no rows leave in one remove", {}, u"remove 0-5"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LiveQueryModel computed;
        QAbstractItemModelTester tester(&computed, QAbstractItemModelTester::FailureReportingMode::Fatal);
        computed.setRows(start);
        // Created after the first rows are set, so that filling the model is not part of the log.
        SignalLog log(computed);
        QSignalSpy counts(&computed, &LiveQueryModel::countChanged);

        computed.setRows(c.next);

        EXPECT_EQ(log.text(), c.expectedSignals);
        EXPECT_EQ(computed.rows(), c.next);
        // The count signal follows the number of rows, not the steps: the swap makes three moves
        // without it, and collapsing, from 6 rows to 4, sends it once.
        EXPECT_EQ(counts.size(), c.next.size() == start.size() ? 0 : 1);
    }
}

// The log is never cleared here, so each expectation repeats the earlier entries and adds what the
// latest call caused.
TEST_F(LiveQueryModelTest, ManyComputedRowsComingOrGoingResetOnceAndFewStillArriveAsSteps)
{
    QList<ListRow> many;
    for (int i = 0; i < 5000; ++i)
        many.append(ListRow::header(u"h%1"_s.arg(i), QString(), QColor(), 0, false));
    LiveQueryModel computed;
    QAbstractItemModelTester tester(&computed, QAbstractItemModelTester::FailureReportingMode::Fatal);
    SignalLog log(computed);

    computed.setRows(many);
    EXPECT_EQ(log.text(), u"reset"_s);
    EXPECT_EQ(computed.rows(), many);

    QList<ListRow> fewer = many;
    // A single row leaves a long list, and this still arrives as one remove: it is the number of
    // changed rows that leads to a reset, not the length of the list.
    fewer.remove(10);
    computed.setRows(fewer);
    EXPECT_EQ(log.text(), u"reset; remove 10-10"_s);
    EXPECT_EQ(computed.rows(), fewer);

    // Nearly all of the 4999 rows go and the two that stay swap places, yet one reset covers it.
    computed.setRows({ many[3], many[1] });
    EXPECT_EQ(log.text(), u"reset; remove 10-10; reset"_s);
    EXPECT_EQ(computed.rows(), (QList<ListRow> { many[3], many[1] }));
}

TEST_F(LiveQueryModelTest, ComputedRowsShowTheirRowRolesAndRefreshTheComputedOnes)
{
    LiveQueryModel computed;
    QAbstractItemModelTester tester(&computed, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // No input properties are named for this role, so the test asks for its refresh by calling
    // refreshRoles().
    computed.addRole<Sample>("twice", [](const Sample &s) { return s.small() * 2; });
    computed.setRows({ ListRow::header(u"one"_s, u"One"_s, QColor(Qt::red), 1, false),
                       ListRow::of(samples[u"b"_s], u"one"_s, 1, true) });
    const QHash<int, QByteArray> names = computed.roleNames();
    const auto value = [&](int row, const QByteArray &role) { return computed.index(row).data(names.key(role)); };

    EXPECT_TRUE(value(0, "isHeader").toBool());
    EXPECT_EQ(value(0, "object").value<QObject *>(), nullptr);
    EXPECT_EQ(value(0, "sectionTitle").toString(), u"One"_s);
    EXPECT_EQ(value(0, "sectionTint").value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(value(0, "sectionCount").toInt(), 1);
    // A header has no record to pass to the function, so the role yields an invalid value instead
    // of a number.
    EXPECT_FALSE(value(0, "twice").isValid());
    EXPECT_FALSE(value(1, "isHeader").toBool());
    EXPECT_EQ(value(1, "object").value<QObject *>(), samples[u"b"_s]);
    EXPECT_EQ(value(1, "sectionId").toString(), u"one"_s);
    EXPECT_EQ(value(1, "depth").toInt(), 1);
    EXPECT_TRUE(value(1, "expanded").toBool());
    EXPECT_EQ(value(1, "twice").toInt(), 40);
    // Row numbers include headers, so b is at 1, while the list of records leaves headers out.
    EXPECT_EQ(computed.rowOf(samples[u"b"_s]), 1);
    EXPECT_EQ(computed.records(), (QList<PersistentModel *> { samples[u"b"_s] }));

    SignalLog log(computed);
    // The condition picks the record by identity, so only its row is signalled. The call without a
    // condition covers all rows, the header included, and both name the computed role alone.
    computed.refreshRoles([this](const PersistentModel &record) { return &record == samples[u"b"_s]; });
    computed.refreshRoles();
    EXPECT_EQ(log.text(), u"data 1 [twice]; data 0-1 [twice]"_s);
}
