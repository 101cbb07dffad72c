/*
 * Checks attachments from the token that stands for a file up to the rows a task shows.
 * AttachmentTokens turns a path into a text entry tied to an install key, and later resolves that
 * entry to a state that says whether the file may be opened. The task stores the entries as its
 * attachment paths, and the controller reads them from there to list, open, add and remove
 * attachments, logging changes as activities. The tests work on real files in a temporary folder,
 * because permissions and file identity decide the outcome.
 */
#include "app/detail/attachmentrow.h"
#include "app/detail/attachmentscontroller.h"
#include "app/detail/attachmenttokens.h"
#include "core/models/taskitem.h"
#include "tests/app/detail/detailfixture.h"
#include "tests/support/printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using State = AttachmentTokens::File::State;

// The key of "this install" in the fixture. Tests that need another install use the same length
// filled with 'x'.
const QByteArray installKey(AttachmentTokens::keySize, 'k');

// Gives each test its own folder, token maker and controller. The controller is built from
// m_tokens, so m_tokens must stay declared before it.
class AttachmentsTest : public DetailFixture {
protected:
    // Creates or overwrites a file in the temporary folder and returns its full path. The default
    // content is 5 bytes long, which the size texts rely on, and the default mode has no execute
    // bit, so the file can be attached.
    QString file(const QString &name, const QByteArray &content = "hello",
                 QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
    {
        QString path = m_folder.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        // Set after writing, so that a test can ask for a mode without write permission, and set
        // explicitly, so that the result does not depend on the umask.
        out.setPermissions(permissions);
        return path;
    }

    // Deletes the folder and everything in it when the fixture is destroyed, so tests need not
    // tidy up.
    QTemporaryDir m_folder;
    AttachmentTokens m_tokens { installKey };
    AttachmentsController m_attachments { context(), m_tokens };
    QList<QUrl> m_opened;
};

TEST_F(AttachmentsTest, TokensResolveOnlyForTheFileTheyWereMadeForOnThisInstall)
{
    const QString report = file(u"report.pdf"_s);
    const QString token = m_tokens.create(report).value();
    const AttachmentTokens elsewhere(QByteArray(AttachmentTokens::keySize, 'x'));
    QByteArray forged = QByteArray::fromBase64(token.toLatin1());
    // The two names have the same length, so the layout of the token stays intact and just the
    // path differs. This needs the decoded token to hold the name as plain bytes; otherwise
    // nothing is replaced and the case no longer tests a forgery.
    forged.replace("report.pdf", "passwd.pdf");

    struct Case {
        const char *name;
        const AttachmentTokens &reader;
        QString entry;
        State state;
    };
    // Undecodable is for text that is not base64 at all. Text that decodes but was not made with
    // the reader's key is Foreign, even when it is as short as "{}".
    const Case cases[] = {
        { "own token", m_tokens, token, State::Present },
        { "another install's token", elsewhere, token, State::Foreign },
        { "a token edited by hand", m_tokens, QString::fromLatin1(forged.toBase64()), State::Foreign },
        { "not base64", m_tokens, u"not base64!\n"_s, State::Undecodable },
        { "base64 of something else", m_tokens, QString::fromLatin1(QByteArray("{}").toBase64()), State::Foreign },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AttachmentTokens::File resolved = c.reader.resolve(c.entry);
        EXPECT_EQ(resolved.state, c.state);
        // A token that fails to resolve must not give away a path, so the path is expected to be
        // empty for the other states here.
        EXPECT_EQ(resolved.path, c.state == State::Present ? report : QString());
    }
}

TEST_F(AttachmentsTest, ChangesToTheFileAfterAttachingDecideWhetherItOpens)
{
    struct Case {
        const char *name;
        std::function<void(const QString &)> change;
        State state;
        bool opens;
    };
    // An edit keeps the file openable, since it is still the same file. A new execute bit or a
    // different file under the old name blocks opening.
    const Case cases[] = {
        { "untouched", [](const QString &) {}, State::Present, true },
        { "edited",
          [](const QString &p) {
              QFile f(p);
              (void)f.open(QIODevice::Append);
              f.write(" again");
          },
          State::Changed, true },
        { "deleted", [](const QString &p) { QFile::remove(p); }, State::Gone, false },
        { "made executable",
          [](const QString &p) { QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); },
          State::Unsafe, false },
        { "replaced by another file",
          [this](const QString &p) {
              // Made while the original still exists, so it cannot reuse its inode.
              const QString other = file(u"other.txt"_s, "hello");
              // Unlike QFile::rename, which refuses an existing target, this replaces the file on
              // POSIX systems. Path, content and mode stay the same, so just the file's identity
              // can give the swap away.
              std::rename(QFile::encodeName(other).constData(), QFile::encodeName(p).constData());
          },
          State::Unsafe, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(u"notes.txt"_s);
        const QString token = m_tokens.create(path).value();
        c.change(path);
        const AttachmentTokens::File resolved = m_tokens.resolve(token);
        EXPECT_EQ(resolved.state, c.state);
        EXPECT_EQ(resolved.canOpen(), c.opens);
        // Lets the next case start with a newly created file. After the "deleted" case there is
        // nothing left to remove, and the call simply returns false.
        QFile::remove(path);
    }
}

TEST_F(AttachmentsTest, ExecutablesAndFoldersGetNoToken)
{
    // A refusal shows as an empty optional, which is why the other tests may call value() directly
    // on files made with the default mode.
    EXPECT_FALSE(m_tokens.create(file(u"run.sh"_s, "#!/bin/sh", QFile::ReadOwner | QFile::ExeOwner)).has_value());
    EXPECT_FALSE(m_tokens.create(m_folder.path()).has_value());
    EXPECT_FALSE(m_tokens.create(m_folder.filePath(u"absent.txt"_s)).has_value());
}

TEST_F(AttachmentsTest, AttachingSkipsWhatCannotBeAttachedAndLogsTheNamesAttached)
{
    TaskItem *t = task(u"Taxes"_s).build();
    m_attachments.setTask(t);
    const QList<QUrl> chosen { QUrl::fromLocalFile(file(u"a.pdf"_s)),
                               QUrl::fromLocalFile(file(u"b.sh"_s, "x", QFile::ReadOwner | QFile::ExeOwner)),
                               QUrl::fromLocalFile(file(u"c.png"_s)) };

    // The result is the number of files attached: the executable b.sh is skipped without stopping
    // c.png after it.
    EXPECT_EQ(m_attachments.attach(chosen), 2);
    EXPECT_EQ(m_attachments.attach({ QUrl::fromLocalFile(m_folder.path()) }), 0);

    EXPECT_EQ(t->attachmentPaths().size(), 2);
    // One entry covers the whole batch and leaves out the skipped file. The second call attached
    // nothing and so logged nothing.
    EXPECT_EQ(activities(), QStringList { u"edited: attached a.pdf, c.png"_s });
    const QList<AttachmentsController::Item> items = m_attachments.resolvedItems();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.at(0).icon, u"doc.richtext"_s);
    EXPECT_EQ(items.at(1).icon, u"photo"_s);
    EXPECT_FALSE(items.at(0).isStale);
}

TEST_F(AttachmentsTest, ForeignAndUndecodableEntriesShowAsPlaceholdersAndNeverOpen)
{
    const QString own = m_tokens.create(file(u"plan.txt"_s)).value();
    // The file exists in the same folder, so it is the other key alone that makes this entry
    // foreign.
    const QString foreign =
        AttachmentTokens(QByteArray(AttachmentTokens::keySize, 'x')).create(file(u"x.txt"_s)).value();
    TaskItem *t = task(u"Taxes"_s).build();
    t->setAttachmentPaths({ own, foreign, u"%%%"_s });
    m_attachments.setTask(t);
    // Takes the place of really opening the file and records each URL it is handed. Returning true
    // reports success.
    m_attachments.setOpener([this](const QUrl &url) {
        m_opened.append(url);
        return true;
    });

    const QList<AttachmentsController::Item> items = m_attachments.resolvedItems();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(0).name, u"plan.txt"_s);
    // Neither placeholder reveals the stored name: x.txt shows as missing, although it is on disk.
    EXPECT_EQ(items.at(1).name, u"Missing file"_s);
    EXPECT_EQ(items.at(2).name, u"Unknown file"_s);
    // An id is the entry's index, a dash and the entry itself.
    EXPECT_EQ(items.at(2).id, u"2-%%%"_s);
    EXPECT_FALSE(m_attachments.open(1));
    EXPECT_FALSE(m_attachments.open(2));
    EXPECT_TRUE(m_attachments.open(0));
    // The list holds one URL, which shows that the two refused calls did not reach the opener.
    EXPECT_EQ(m_opened, QList<QUrl> { QUrl::fromLocalFile(m_folder.filePath(u"plan.txt"_s)) });
}

// Under its name each row shows the file's size, or why opening it may fail; its tooltip offers to
// open it only while there is a file.
TEST_F(AttachmentsTest, EachRowSaysWhetherItsFileStillOpens)
{
    const QString kept = m_tokens.create(file(u"plan.txt"_s)).value();
    const QString editedPath = file(u"notes.txt"_s);
    const QString edited = m_tokens.create(editedPath).value();
    QFile append(editedPath);
    ASSERT_TRUE(append.open(QIODevice::Append));
    append.write(" again");
    // Flushes the buffered text to disk; until then the file could still measure 5 bytes instead
    // of 11.
    append.close();
    const QString deletedPath = file(u"old.txt"_s);
    const QString deleted = m_tokens.create(deletedPath).value();
    QFile::remove(deletedPath);
    const QString foreign =
        AttachmentTokens(QByteArray(AttachmentTokens::keySize, 'x')).create(file(u"x.txt"_s)).value();
    TaskItem *t = task(u"Taxes"_s).build();
    t->setAttachmentPaths({ kept, edited, deleted, foreign });
    m_attachments.setTask(t);

    struct Row {
        QString name;
        QString subtitle;
        QString tooltip;
        bool isStale;
        bool hasFile;
    };
    // The edited file is 5 bytes plus the 6 of " again", hence 11. The deleted file has no size to
    // show, but its token still names it, so it keeps its name and its open tooltip. The foreign
    // entry has neither.
    const Row expected[] = {
        { u"plan.txt"_s, u"5 bytes"_s, u"Open “plan.txt”"_s, false, true },
        { u"notes.txt"_s, u"Original moved — opening may fail. · 11 bytes"_s, u"Open “notes.txt”"_s, true, true },
        { u"old.txt"_s, u"Original moved — opening may fail."_s, u"Open “old.txt”"_s, true, true },
        { u"Missing file"_s, u"File can't be found — it may have moved or been deleted."_s,
          u"The original file is unavailable"_s, true, false },
    };
    const QVariantList rows = m_attachments.items();
    // Stops the test on a mismatch, so the loop below cannot read past the end of the rows.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // The list holds variants. If one held another type, value() would return a default row
        // and the name check would fail.
        const auto row = rows.at(qsizetype(i)).value<AttachmentRow>();
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_EQ(row.name, expected[i].name);
        EXPECT_EQ(row.subtitle, expected[i].subtitle);
        EXPECT_EQ(row.tooltip, expected[i].tooltip);
        EXPECT_EQ(row.isStale, expected[i].isStale);
        EXPECT_EQ(row.hasFile, expected[i].hasFile);
    }
}

TEST_F(AttachmentsTest, RemovingOneOfTwoEqualEntriesRemovesBothAndLogsOnce)
{
    const QString token = m_tokens.create(file(u"plan.txt"_s)).value();
    TaskItem *t = task(u"Taxes"_s).build();
    t->setAttachmentPaths({ token, token });
    m_attachments.setTask(t);
    const QList<AttachmentsController::Item> items = m_attachments.resolvedItems();
    ASSERT_FALSE(items.isEmpty());
    // The index in front keeps the ids of equal entries distinct.
    EXPECT_TRUE(items.at(0).id.startsWith(u"0-"_s));
    EXPECT_TRUE(items.at(1).id.startsWith(u"1-"_s));

    // Removal goes by the entry's value, not its position, so asking for index 1 also takes index
    // 0. It still counts as one change in the log.
    m_attachments.remove(1);

    EXPECT_TRUE(t->attachmentPaths().isEmpty());
    EXPECT_EQ(activities(), QStringList { u"edited: removed attachment “plan.txt”"_s });
}

TEST_F(AttachmentsTest, SymbolsFollowTheFileType)
{
    // No such files are created, so the symbol has to come from the name alone. A name without an
    // extension or with an unknown one falls back to "doc".
    const struct {
        const char *name;
        const char *symbol;
    } cases[] = {
        { "README", "doc" },
        { "file.zzqq", "doc" },
        { "paper.pdf", "doc.richtext" },
        { "main.cpp", "chevron.left.forwardslash.chevron.right" },
        { "notes.txt", "doc.text" },
        { "clip.mp4", "film" },
        { "song.mp3", "waveform" },
        { "backup.zip", "archivebox" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AttachmentsController::symbolFor(QString::fromLatin1(c.name)), QString::fromLatin1(c.symbol));
    }
}

TEST_F(AttachmentsTest, TheInstallKeyIsKeptOwnerOnlyAndReusedOnTheNextRun)
{
    const QString keyFile = m_folder.filePath(u"attachments.key"_s);
    const QString path = file(u"plan.txt"_s);
    // The key file does not exist yet, so this call has to create it. The token maker is a
    // temporary and is gone after this line, so the key survives just in the file.
    const QString token = AttachmentTokens::forKeyFile(keyFile).create(path).value();

    // Masks out all but the read bits of group and others; an empty set means that neither can
    // read the key.
    EXPECT_EQ(QFile::permissions(keyFile) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // A second token maker reads the file again. Had it made a new key, the token would come back
    // as Foreign.
    EXPECT_EQ(AttachmentTokens::forKeyFile(keyFile).resolve(token).state, State::Present);
}
} // namespace
