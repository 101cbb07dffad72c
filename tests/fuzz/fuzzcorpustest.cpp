/*
 * Replays the stored fuzz inputs as ordinary tests: each entry of FuzzEntries becomes one
 * parameterised case that reads the corpus folder bearing its name. A second test goes the other
 * way, from folders to entries, so an entry without inputs and a folder without an entry both
 * fail.
 */
#include "fuzz/fuzzentries.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <iostream>

using namespace Qt::StringLiterals;

namespace FuzzEntries {
void PrintTo(const Target &target, std::ostream *os)
{
    *os << target.name;
}
} // namespace FuzzEntries

namespace {
const QString corpus = QStringLiteral(QUORVALE_FUZZ_CORPUS);

class FuzzCorpusTest : public testing::TestWithParam<FuzzEntries::Target> { };

std::string nameOf(const testing::TestParamInfo<FuzzEntries::Target> &info)
{
    return std::string(info.param.name);
}
} // namespace

// Every stored input (seeds and what fuzzing found) goes through its entry again; a broken
// promise aborts the program, after the name of the input that broke it.
TEST_P(FuzzCorpusTest, StoredInputsRunThroughTheirEntry)
{
    const FuzzEntries::Target target = GetParam();
    const QDir folder(corpus + u'/' + QString::fromUtf8(target.name.data(), qsizetype(target.name.size())));
    const QStringList inputs = folder.entryList(QDir::Files, QDir::Name);
    // A folder that doesn't exist lists as empty too, so a misnamed one fails here instead of
    // passing with nothing run.
    ASSERT_FALSE(inputs.isEmpty()) << "no seeds in " << folder.path().toStdString();
    for (const QString &name : inputs) {
        QFile input(folder.filePath(name));
        ASSERT_TRUE(input.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = input.readAll();
        // std::endl flushes before the entry runs, so the name is already out when the run aborts.
        std::cerr << "replaying " << folder.filePath(name).toStdString() << std::endl;
        target.run(bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, FuzzCorpusTest,
                         testing::ValuesIn(FuzzEntries::all().begin(), FuzzEntries::all().end()), nameOf);

TEST(FuzzCorpusFoldersTest, EveryFolderNamesAnEntry)
{
    for (const QString &name : QDir(corpus).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_NE(FuzzEntries::find(name.toStdString()), nullptr);
    }
}
