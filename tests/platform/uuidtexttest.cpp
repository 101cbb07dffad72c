/*
 * Checks the text form of UUIDs: written in upper case without braces, read in either case, with
 * nullopt for text that is no UUID.
 */
#include "platform/uuidtext.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(UuidTextTest, FormatsUpperCaseWithoutBraces)
{
    const QUuid uuid = QUuid::fromString(u"{6f9619ff-8b86-d011-b42d-00c04fc964ff}"_s);
    EXPECT_EQ(UuidText::format(uuid), u"6F9619FF-8B86-D011-B42D-00C04FC964FF"_s);
    EXPECT_EQ(UuidText::format(QUuid::fromString(u"abcdef01-2345-6789-aebf-cdef0a1b2c3d"_s)),
              u"ABCDEF01-2345-6789-AEBF-CDEF0A1B2C3D"_s);
    EXPECT_EQ(UuidText::format(QUuid::createUuid()).size(), 36);
}

TEST(UuidTextTest, ParsesAnyCaseAndRejectsGarbage)
{
    const QUuid expected = QUuid::fromString(u"6f9619ff-8b86-d011-b42d-00c04fc964ff"_s);
    EXPECT_EQ(UuidText::parse(u"6F9619FF-8B86-D011-B42D-00C04FC964FF"), expected);
    EXPECT_EQ(UuidText::parse(u"6f9619ff-8b86-d011-b42d-00c04fc964ff"), expected);
    // The all-zero UUID is a valid text: it gives a null QUuid, which is not the same as nullopt.
    EXPECT_EQ(UuidText::parse(u"00000000-0000-0000-0000-000000000000"), QUuid());
    EXPECT_EQ(UuidText::parse(u"not-a-uuid"), std::nullopt);
    EXPECT_EQ(UuidText::parse(u""), std::nullopt);
    // One digit short at the end, 35 characters instead of 36.
    EXPECT_EQ(UuidText::parse(u"6F9619FF-8B86-D011-B42D-00C04FC964F"), std::nullopt);
}
