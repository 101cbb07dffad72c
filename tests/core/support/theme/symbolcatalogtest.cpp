/*
 * Holds the symbol table to the font file it names: each entry needs a glyph, the names must be in
 * strict order, and an unknown name must show the neutral glyph. The last test then looks up the
 * names the application uses, so a symbol dropped from the table fails here.
 */
#include "core/support/theme/symbolcatalog.h"

#include "core/models/appsection.h"

#include <QRawFont>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SymbolCatalogTest, EverySymbolHasAGlyphInTheFont)
{
    const QRawFont font(SymbolCatalog::fontFile.toString(), 16);
    // Stops the test, since an invalid font would report each symbol as missing.
    ASSERT_TRUE(font.isValid()) << "symbol font missing";
    EXPECT_EQ(font.familyName(), SymbolCatalog::fontFamily.toString());

    ASSERT_TRUE(font.supportsCharacter(SymbolCatalog::neutralCodePoint));
    for (const SymbolCatalog::Entry &entry : SymbolCatalog::entries())
        EXPECT_TRUE(font.supportsCharacter(entry.codePoint)) << entry.name.toString().toStdString();
}

TEST(SymbolCatalogTest, NamesAreSortedAndUniqueSoLookupsFindThem)
{
    const auto entries = SymbolCatalog::entries();
    // Strictly less catches a duplicate name as well as one out of order. Names compare by code
    // unit, so capitals sort before small letters.
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_LT(entries[i - 1].name, entries[i].name) << entries[i].name.toString().toStdString();
    for (const SymbolCatalog::Entry &entry : entries)
        EXPECT_EQ(SymbolCatalog::codePoint(entry.name), entry.codePoint) << entry.name.toString().toStdString();
}

TEST(SymbolCatalogTest, UnknownNamesShowTheNeutralGlyph)
{
    // The capital in the third name shows that lookups are case-sensitive.
    for (const QString &name : { u""_s, u"no.such.symbol"_s, u"Calendar"_s }) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(SymbolCatalog::contains(name));
        // The cast keeps 16 bits, so the neutral code point has to fit in one UTF-16 unit.
        EXPECT_EQ(SymbolCatalog::glyph(name), QString(QChar(char16_t(SymbolCatalog::neutralCodePoint))));
    }
}

TEST(SymbolCatalogTest, StoredIconChoicesAndSectionSymbolsAreKnown)
{
    QStringList names { u"list.bullet"_s, u"folder"_s,        u"briefcase"_s,      u"house"_s,      u"cart"_s,
                        u"book"_s,        u"graduationcap"_s, u"heart"_s,          u"star"_s,       u"airplane"_s,
                        u"dumbbell"_s,    u"fork.knife"_s,    u"gamecontroller"_s, u"music.note"_s, u"leaf"_s,
                        u"creditcard"_s,  u"gift"_s,          u"hammer"_s,         u"lightbulb"_s,  u"person.2"_s,
                        u"figure.run"_s,  u"leaf.fill"_s,     u"tray"_s,           u"tray.full"_s };
    // Taken from the full list of sections, so a new section is covered without a change here.
    for (AppSection section : AppSections::all)
        names.append(AppSections::symbol(section));
    for (const QString &name : std::as_const(names))
        EXPECT_TRUE(SymbolCatalog::contains(name)) << name.toStdString();
}
