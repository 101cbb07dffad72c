#include "app/theme/symbolfont.h"

#include "core/support/theme/symbolcatalog.h"

#include <QFile>
#include <QFont>
#include <QRawFont>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The files this process has mapped into its memory, as FreeType maps each font file it opens.
QStringList mappedFiles()
{
    QFile maps(u"/proc/self/maps"_s);
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0)
            files.append(QString::fromLocal8Bit(line.mid(path)));
    }
    return files;
}
} // namespace

// The system may list the symbols' family in other files too, a compressed web font among them
// that is unpacked at every opening: the glyphs come from the file the application registers.
TEST(SymbolFontTest, GlyphsComeFromTheFileTheApplicationRegisters)
{
    const SymbolFont symbols;
    QFont font(symbols.fontFamily());
    font.setPixelSize(17);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    ASSERT_TRUE(raw.supportsCharacter(SymbolCatalog::codePoint(u"checklist")));

    const QStringList mapped = mappedFiles();
    EXPECT_TRUE(mapped.contains(SymbolCatalog::fontFile.toString())) << mapped.join(u'\n').toStdString();
    EXPECT_FALSE(std::any_of(mapped.cbegin(), mapped.cend(), [](const QString &file) {
        return file.endsWith(u".woff2"_s) || file.endsWith(u".woff"_s);
    })) << mapped.join(u'\n').toStdString();
}
