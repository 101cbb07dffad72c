#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QUuid>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

// The field-coverage test names a lost field in its failure. This file includes none of the test
// printers and is compiled on its own, so it sees only what every source of a test program sees.
namespace {
// Whether a failure here prints the value through a printer of the tests, rather than whichever
// form the linker happens to keep from the program's other sources.
template<typename T> constexpr bool printsAsText = requires(const T &value, std::ostream *out)
{
    PrintTo(value, out);
};
} // namespace

TEST(LostFieldReportTest, AFailureNamesQtValuesAsText)
{
    EXPECT_TRUE(printsAsText<QString>);
    EXPECT_TRUE(printsAsText<QByteArray>);
    EXPECT_TRUE(printsAsText<QDate>);
    EXPECT_TRUE(printsAsText<QDateTime>);
    EXPECT_TRUE(printsAsText<QUuid>);
    EXPECT_EQ(testing::PrintToString(QStringList { u"dueDate"_s, u"tagNämes"_s }), R"({ "dueDate", "tagNämes" })");
}
