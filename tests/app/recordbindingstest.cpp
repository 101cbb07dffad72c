/*
 * Loads a QML object whose properties are bound to a stored TaskItem and checks those properties
 * from C++. SetUp fills an in-memory store, saves it, and then creates the QML object with the
 * record and a RecordSource as initial properties, so each test starts from live bindings over a
 * saved context. The tests read the QML side by property name and reach the C++ side through
 * m_task, while QML warnings gather in m_warnings.
 */
#include "core/models/quorvaleschema.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"
#include "tests/support/fakeclock.h"
#include "tests/support/printers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Hands QML the first task through a C++ call, as view-models do.
class RecordSource : public QObject {
    Q_OBJECT
public:
    explicit RecordSource(ModelContext &context)
        : m_context(context)
    {
    }
    // The store must hold a task, since constFirst needs a list that isn't empty; SetUp saves its
    // tasks before it makes the source. The record goes to QML as a plain QObject pointer, the
    // case the collector test is about.
    Q_INVOKABLE QObject *firstTask() const { return m_context.fetch<TaskItem>().valueOr({}).constFirst(); }

private:
    ModelContext &m_context;
};

class RecordBindingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_container = ModelContainer::inMemory(QuorvaleSchema::current()).takeValue();
        // With autosave off, the save below is the one that clears the pending changes, so a later
        // hasChanges tells whether a test's own step touched a record.
        context().setAutosaveEnabled(false);
        auto *list = context().insert(new TaskList(u"Errands"_s));
        m_task = context().insert(new TaskItem(u"Pay rent"_s, {}, due, true, 2, list, 1.5));
        m_task->setDurationMinutes(45);
        m_task->setAssigneeID(assignee);
        m_task->setAttachmentPaths({ u"/home/ann/lease.pdf"_s, u"/home/ann/receipt.png"_s });
        // The assignee's UUID does double duty as a dependency. It belongs to no task, so the
        // field is tested as a plain list of IDs.
        m_task->setDependencyIDs({ assignee });
        for (const QString &name : { u"home"_s, u"money"_s })
            m_task->addTag(context().insert(new Tag(name)));
        context().insert(new TaskItem(u"Find the IBAN"_s))->setParentTask(m_task);
        context().insert(new TaskComment(u"Due on the first"_s, std::nullopt, m_task));
        ASSERT_TRUE(context().save().isOk());
        m_source = std::make_unique<RecordSource>(context());

        // Connected before the component is created, so warnings from the first evaluation of the
        // bindings are caught too.
        QObject::connect(&m_engine, &QQmlEngine::warnings, &m_engine, [this](const QList<QQmlError> &warnings) {
            for (const QQmlError &warning : warnings)
                m_warnings.append(warning.toString());
        });
        m_engine.setOutputWarningsToStandardError(false);
        QQmlComponent component(&m_engine, QUrl::fromLocalFile(QStringLiteral(RECORD_BINDINGS_QML)));
        // Initial properties are set before the bindings are first evaluated, so these never see a
        // null task or source.
        m_bindings.reset(
            component.createWithInitialProperties({ { u"task"_s, QVariant::fromValue<QObject *>(m_task) },
                                                    { u"source"_s, QVariant::fromValue<QObject *>(m_source.get()) } }));
        // A fatal failure in SetUp keeps the test body from running, so bound never reads through
        // a null m_bindings.
        ASSERT_TRUE(m_bindings) << component.errorString().toStdString();
    }

    ModelContext &context() { return m_container->mainContext(); }
    [[nodiscard]] QVariant bound(const char *name) const { return m_bindings->property(name); }

    // The reading test expects this moment as the task's createdAt, although no creation date is
    // passed to the task. It is declared before m_clock, which is initialized from it.
    const QDateTime created = QDateTime(QDate(2026, 12, 1), QTime(8, 0), QTimeZone::utc());
    const QDateTime due = QDateTime(QDate(2026, 12, 24), QTime(17, 30), QTimeZone::utc());
    const QUuid assignee = QUuid::createUuid();
    FakeClock m_clock { created };
    std::unique_ptr<ModelContainer> m_container;
    // Owned by the context, which is its QObject parent, so the fixture never deletes it.
    TaskItem *m_task = nullptr;
    std::unique_ptr<RecordSource> m_source;
    QQmlEngine m_engine;
    // Members are destroyed in reverse order, so the QML object goes before its engine, the source
    // it calls and the container that holds its task.
    std::unique_ptr<QObject> m_bindings;
    QStringList m_warnings;
};
} // namespace

// Optional fields without a value must reach QML as undefined, while a missing parent task is
// null. UUIDs arrive as the text UuidText gives, and an optional number that is set, such as the
// 45 minutes, as a plain number. An empty warning list shows that no binding failed on the way.
TEST_F(RecordBindingsTest, QmlReadsEveryFieldKindOfARecord)
{
    EXPECT_EQ(bound("title"), u"Pay rent"_s);
    EXPECT_EQ(bound("isCompleted"), false);
    EXPECT_EQ(bound("priority"), 2);
    EXPECT_EQ(bound("sortOrder"), 1.5);
    EXPECT_EQ(bound("createdAtIsDate"), true);
    EXPECT_EQ(bound("createdAt").toDateTime(), created);
    EXPECT_EQ(bound("dueDateIsDate"), true);
    EXPECT_EQ(bound("dueDate").toDateTime(), due);
    EXPECT_EQ(bound("completedAtIsUndefined"), true);
    EXPECT_EQ(bound("durationMinutes").toInt(), 45);
    EXPECT_EQ(bound("durationMinutesType"), u"number"_s);
    EXPECT_EQ(bound("startDateIsUndefined"), true);
    EXPECT_EQ(bound("taskID"), UuidText::format(m_task->id()));
    EXPECT_EQ(bound("assigneeID"), UuidText::format(assignee));
    EXPECT_EQ(bound("creatorIDIsUndefined"), true);
    EXPECT_EQ(bound("attachmentPaths").toStringList(), m_task->attachmentPaths());
    EXPECT_EQ(bound("attachmentCount"), 2);
    EXPECT_EQ(bound("dependencyIDs").toStringList(), QStringList { UuidText::format(assignee) });
    EXPECT_EQ(bound("listName"), u"Errands"_s);
    EXPECT_EQ(bound("parentIsNull"), true);
    EXPECT_EQ(bound("tagNames").toStringList(), (QStringList { u"home"_s, u"money"_s }));
    EXPECT_EQ(bound("subtaskCount"), 1);
    EXPECT_EQ(bound("subtaskParentTitle"), u"Pay rent"_s);
    EXPECT_EQ(bound("commentText"), u"Due on the first"_s);
    EXPECT_TRUE(m_warnings.isEmpty()) << m_warnings.join(u'\n').toStdString();
}

// The QML object is not created anew after the edits, so the new values can only arrive through
// change notifications. Clearing the due date turns dueDateIsDate from true to false, and setting
// the completion date does the reverse for completedAtIsUndefined.
TEST_F(RecordBindingsTest, BindingsFollowEditsMadeInCpp)
{
    m_task->setTitle(u"Pay the rent"_s);
    m_task->setDueDate(std::nullopt);
    m_task->setCompletedAt(due);
    EXPECT_EQ(bound("title"), u"Pay the rent"_s);
    EXPECT_EQ(bound("dueDateIsDate"), false);
    EXPECT_EQ(bound("completedAtIsUndefined"), false);
}

// The write has to fail visibly and without a trace: one warning in QML, the old title, and no
// pending change in the context.
TEST_F(RecordBindingsTest, QmlCannotAssignAField)
{
    QMetaObject::invokeMethod(m_bindings.get(), "rename");
    EXPECT_EQ(m_task->title(), u"Pay rent"_s);
    EXPECT_FALSE(context().hasChanges());
    ASSERT_EQ(m_warnings.size(), 1);
    EXPECT_TRUE(m_warnings.constFirst().contains(u"read-only property"_s)) << m_warnings.constFirst().toStdString();
}

// QML may take ownership of a parentless QObject that an invokable method returns, and then delete
// it once no script refers to it. A record has the context as its parent, which keeps the
// collector from deleting it.
TEST_F(RecordBindingsTest, ARecordReturnedToQmlOutlivesTheCollector)
{
    const QPointer<TaskItem> task = m_task;
    QVariant title;
    QMetaObject::invokeMethod(m_bindings.get(), "readReturnedRecord", Q_RETURN_ARG(QVariant, title));
    EXPECT_EQ(title, u"Pay rent"_s);
    m_engine.collectGarbage();
    // The QML collector deletes objects through deleteLater, so the pending deletions must run
    // before the check; otherwise a record already doomed would still look alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(task.isNull());
    EXPECT_EQ(task->title(), u"Pay rent"_s);
    EXPECT_EQ(task->parent(), &context());
}

#include "recordbindingstest.moc"
