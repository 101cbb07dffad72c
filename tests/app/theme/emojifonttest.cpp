#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <algorithm>
#include <gtest/gtest.h>

// Titles hold emoji, the welcome task's wave among them; without a font that has them they show
// as boxes.
TEST(EmojiFontTest, AnInstalledFontDrawsTheWelcomeTasksWave)
{
    constexpr char32_t wavingHand = 0x1F44B;
    const QStringList families = QFontDatabase::families();
    EXPECT_TRUE(std::any_of(families.cbegin(), families.cend(),
                            [](const QString &family) {
                                const QRawFont font = QRawFont::fromFont(QFont(family));
                                return font.isValid() && font.supportsCharacter(wavingHand);
                            }))
        << "no font of " << families.join(u", ").toStdString() << " draws U+1F44B";
}
