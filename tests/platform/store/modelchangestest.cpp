/*
 * Checks what a ModelContext hands to observers of changesPublished after a batch of edits. The
 * fixture inserts two samples and a folder, lets the event loop publish them and clears the
 * collected list, so that each test starts with nothing pending. Edits only queue up, so a test
 * has to run processEvents() or call publishChanges() before it looks at the list. Most
 * comparisons go through describe(), which turns a whole change set into one short string, while
 * the last test reads the names of the changed relations instead.
 */
#include "tests/platform/store/storefixture.h"
#include "tests/support/printers.h"

#include <QCoreApplication>
#include <functional>

using namespace Qt::StringLiterals;

namespace {
// Change sets hand out base-class pointers, so each concrete type is tried in turn; a type not
// listed here ends up as "?". The name is read when this runs, not when the edit was made: a
// sample renamed from a to a2 shows as a2.
QString nameOf(const PersistentModel *record)
{
    if (const auto *sample = qobject_cast<const Sample *>(record))
        return sample->text();
    if (const auto *folder = qobject_cast<const SampleFolder *>(record))
        return folder->name();
    if (const auto *label = qobject_cast<const SampleLabel *>(record))
        return label->name();
    if (const auto *unique = qobject_cast<const UniqueSample *>(record))
        return QString::number(unique->value());
    return u"?"_s;
}

// One line per type, e.g. "Sample +a ~b(small,text) -c": inserted, updated with the changed
// properties ("*" for everything), deleted.
QString describe(const ModelChanges &changes)
{
    QStringList lines;
    for (const EntityType *type : changes.types()) {
        QStringList parts { type->name };
        for (const PersistentModel *record : changes.inserted(*type))
            parts.append(u"+"_s + nameOf(record));
        for (const ModelChanges::Update &update : changes.updated(*type)) {
            QStringList names;
            for (const QByteArray &name : update.properties.names())
                names.append(QString::fromLatin1(name));
            // Expected strings give the properties alphabetically, whatever order names() returns:
            // edits to small, text and small again read as small,text.
            names.sort();
            // Everything wins over single names, so a text edit followed by a new label reads as
            // ~a2(*) and not ~a2(text).
            const QString properties = update.properties.isEverything() ? u"*"_s : names.join(u',');
            parts.append(u"~%1(%2)"_s.arg(nameOf(update.record), properties));
        }
        // These records are read after their removal, which relies on the context keeping them
        // alive until the change set has been compared.
        for (const ModelChanges::Deletion &deletion : changes.deleted(*type))
            parts.append(u"-"_s + nameOf(deletion.record));
        lines.append(parts.join(u' '));
    }
    // Types appear in the order of changes.types(), so a string such as "Sample -b; SampleFolder
    // -f" depends on that order as well.
    return lines.join(u"; "_s);
}

// Sample b starts out in the folder and a does not, so a test can make a link with a or break one
// by removing b. The record pointers belong to the context opened last and are replaced by each
// SetUp().
class ChangeSetTest : public StoreFixture {
public:
    void SetUp() override
    {
        // The table tests call SetUp() again for every row, so each step here has to work when
        // repeated.
        ModelContext &context = open();
        observe(context);
        a = context.insert(new Sample(u"a"_s));
        b = context.insert(new Sample(u"b"_s));
        folder = context.insert(new SampleFolder(u"f"_s));
        b->setFolder(folder);
        // The inserts stay pending until the loop runs. Publishing them now and dropping the
        // result keeps them out of the test's own change set, where a would otherwise count as
        // inserted rather than changed.
        QCoreApplication::processEvents();
        published.clear();
    }

    // The context is sender and receiver at once, so the connection ends with it. A context opened
    // later needs its own call, as after reopen().
    void observe(ModelContext &context)
    {
        QObject::connect(&context, &ModelContext::changesPublished, &context,
                         [this](const ModelChanges &changes) { published.append(changes); });
    }

    // Asks the container each time instead of keeping a reference, so it stays right after SetUp()
    // has opened the store again.
    ModelContext &context() { return m_container->mainContext(); }

    Sample *a = nullptr;
    Sample *b = nullptr;
    SampleFolder *folder = nullptr;
    // Change sets received since the last clear, in the order they were published.
    QList<ModelChanges> published;
};
} // namespace

// Each row runs on new records and expects one change set with the given description, or no change
// set when the description is empty.
TEST_F(ChangeSetTest, EachRecordIsListedOnceUnderWhatItAmountsTo)
{
    const struct {
        const char *name;
        // The fixture comes in as a parameter, so the lambdas capture nothing and read a, b and
        // folder only when they run, after SetUp() has replaced them.
        std::function<void(ChangeSetTest &)> edit;
        QString expected;
    } cases[] = {
        { "inserted then changed is inserted",
          [](ChangeSetTest &t) { t.context().insert(new Sample(u"n"_s))->setSmall(4); }, u"Sample +n"_s },
        { "changed fields are named once each",
          [](ChangeSetTest &t) {
              // Setting small on both sides of the text edit would list it twice if names were
              // collected per call.
              t.a->setSmall(1);
              t.a->setText(u"a2"_s);
              t.a->setSmall(2);
          },
          u"Sample ~a2(small,text)"_s },
        { "setting an equal value is no change", [](ChangeSetTest &t) { t.a->setText(u"a"_s); }, QString() },
        { "changed then deleted is deleted",
          [](ChangeSetTest &t) {
              t.a->setSmall(1);
              t.context().remove(t.a);
          },
          u"Sample -a"_s },
        { "a relation change is a change of everything, on both sides",
          [](ChangeSetTest &t) { t.a->setFolder(t.folder); }, u"Sample ~a(*); SampleFolder ~f(*)"_s },
        { "a named change followed by a relation change is everything",
          [](ChangeSetTest &t) {
              t.a->setText(u"a2"_s);
              // The label is new in the same turn, so its insertion covers its side of the link:
              // it shows as +l, without a ~l(*) beside it.
              t.a->addLabel(t.context().insert(new SampleLabel(u"l"_s)));
          },
          u"Sample ~a2(*); SampleLabel +l"_s },
        { "a cascade deletes the related records", [](ChangeSetTest &t) { t.context().remove(t.folder); },
          u"Sample -b; SampleFolder -f"_s },
        { "a record with a unique id replaces the one it collides with",
          [](ChangeSetTest &t) {
              auto *first = t.context().insert(new UniqueSample(1));
              // Publishes the first record on its own. Inserted and replaced within one turn, it
              // would cancel out and the expected -1 would be missing.
              QCoreApplication::processEvents();
              t.published.clear();
              auto *second = new UniqueSample(2);
              // The numbers in the expected text are the values, not ids: +2 is the newcomer and
              // -1 the record it pushes out.
              second->setId(first->id());
              t.context().insert(second);
          },
          u"UniqueSample +2 -1"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called this once before the test body; calling it again gives
        // each row new records and an empty list.
        SetUp();
        c.edit(*this);
        QCoreApplication::processEvents();
        // Such a row expects no signal at all, not a signal with an empty set, so the list itself
        // is checked.
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(published.isEmpty());
            continue;
        }
        // A wrong count ends the whole test here, which also keeps constFirst() off an empty list.
        ASSERT_EQ(published.size(), 1);
        EXPECT_EQ(describe(published.constFirst()), c.expected);
    }
}

TEST_F(ChangeSetTest, InsertedThenDeletedPublishesNothing)
{
    context().remove(context().insert(new Sample(u"gone"_s)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(published.isEmpty());
}

TEST_F(ChangeSetTest, DeletionsCarryTheIdAndTheRecordStaysReadable)
{
    // Kept aside because the record gets another id below, before the set is published.
    const QUuid id = a->id();
    context().remove(a);
    a->setId(QUuid::createUuid()); // after deletion: the published id is the one it had
    QCoreApplication::processEvents();
    ASSERT_EQ(published.size(), 1);
    const QList<ModelChanges::Deletion> &deleted = published.constFirst().deleted(Sample::staticEntityType());
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(deleted.constFirst().id, id);
    EXPECT_EQ(deleted.constFirst().record, a);
    // Reading the text shows that the object itself is still there, beyond the pointer being the
    // same.
    EXPECT_EQ(static_cast<Sample *>(deleted.constFirst().record)->text(), u"a"_s);
    EXPECT_TRUE(deleted.constFirst().record->isDeleted());
}

TEST_F(ChangeSetTest, ChangesArePublishedOncePerTurnAndEditsFromObserversFollowInTheNext)
{
    a->setSmall(1);
    b->setSmall(1);
    context().insert(new Sample(u"c"_s));
    EXPECT_TRUE(published.isEmpty());

    // An observer that edits in response, as sync recording does, starts the next change set.
    QObject::connect(
        &context(), &ModelContext::changesPublished, &context(),
        [this](const ModelChanges &changes) {
            // The fixture's observer was connected first, so the set is already recorded when this
            // edit happens. The connection is dropped after its first call, so the rename cannot
            // set off another round.
            if (changes.touches(Sample::staticEntityType()))
                folder->setName(u"g"_s);
        },
        Qt::SingleShotConnection);
    QCoreApplication::processEvents();
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(describe(published[0]), u"Sample +c ~a(small) ~b(small)"_s);
    // The observer's rename must not slip into the set that was being delivered.
    EXPECT_FALSE(published[0].touches(SampleFolder::staticEntityType()));

    // The rename waits for this second turn and arrives as a set of its own.
    QCoreApplication::processEvents();
    ASSERT_EQ(published.size(), 2);
    EXPECT_EQ(describe(published[1]), u"SampleFolder ~g(name)"_s);
}

TEST_F(ChangeSetTest, PublishingAtOnceLeavesNothingForTheEndOfTheTurn)
{
    a->setSmall(1);
    // Delivers the pending changes during the call, with no event loop turn in between.
    context().publishChanges();
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(describe(published.constFirst()), u"Sample ~a(small)"_s);
    // A turn with nothing left to publish must not add an empty set.
    QCoreApplication::processEvents();
    EXPECT_EQ(published.size(), 1);
}

TEST_F(ChangeSetTest, SavingDoesNotCutAChangeSetShort)
{
    a->setSmall(1);
    // Falls between the two edits on purpose: a save that published would give two sets, and one
    // that forgot pending changes would leave only text.
    ASSERT_TRUE(context().save().isOk());
    a->setText(u"a2"_s);
    QCoreApplication::processEvents();
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(describe(published.constFirst()), u"Sample ~a2(small,text)"_s);
}

TEST_F(ChangeSetTest, LoadingFromTheFilePublishesNothing)
{
    ASSERT_TRUE(context().save().isOk());
    ModelContext &reopened = reopen();
    // This is a new context, so the observer connected in SetUp() does not hear it.
    observe(reopened);
    published.clear();
    QCoreApplication::processEvents();
    // These are a and b from the setup. A failed count reads as 0 and fails the check too.
    EXPECT_EQ(reopened.fetchCount<Sample>().valueOr(0), 2);
    EXPECT_TRUE(published.isEmpty());
}

// Readers that care which links moved, such as the sync outbox, find them by relation name, and
// whether any field changed besides.
TEST_F(ChangeSetTest, ARelationChangeNamesItsRelationOnEachSide)
{
    // Per updated record: its name, its changed relations, and "+fields" when a field changed too.
    const auto relinked = [this] {
        // Flattens the updates of all published sets into one list. Insertions and deletions are
        // left out, so a removed member shows only through its folder, as "f samples".
        QStringList lines;
        for (const ModelChanges &changes : std::as_const(published)) {
            for (const EntityType *type : changes.types()) {
                for (const ModelChanges::Update &update : changes.updated(*type)) {
                    QStringList relations;
                    for (const QByteArray &relation : update.properties.relations())
                        relations.append(QString::fromLatin1(relation));
                    // With small set to 3 and then a folder, the sample gives "a folder +fields",
                    // while the folder, changed only through the link, gives "f samples".
                    lines.append(nameOf(update.record) + u' ' + relations.join(u',')
                                 + (update.properties.hasFieldChanges() ? u" +fields"_s : QString()));
                }
            }
        }
        return lines;
    };
    const struct {
        const char *name;
        std::function<void(ChangeSetTest &)> edit;
        QStringList expected;
    } cases[] = {
        { "joining a folder", [](ChangeSetTest &t) { t.a->setFolder(t.folder); }, { u"a folder"_s, u"f samples"_s } },
        { "a field and a link",
          [](ChangeSetTest &t) {
              t.a->setSmall(3);
              t.a->setFolder(t.folder);
          },
          { u"a folder +fields"_s, u"f samples"_s } },
        { "a member deleted", [](ChangeSetTest &t) { t.context().remove(t.b); }, { u"f samples"_s } },
        { "a child added",
          [](ChangeSetTest &t) {
              // New in this turn, the child counts as inserted and gets no line of its own; only
              // its parent is listed.
              auto *child = t.context().insert(new Sample(u"c"_s));
              child->setParentSample(t.a);
          },
          { u"a children"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.edit(*this);
        QCoreApplication::processEvents();
        EXPECT_EQ(relinked(), c.expected);
    }
}
