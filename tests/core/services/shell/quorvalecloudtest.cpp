/*
 * Checks how the sync project's address and key are chosen. The user's own pair is taken when the
 * backend is exactly "custom" and both parts are usable after trimming; in the other cases shown
 * the built-in pair is used. The remaining tests cover the trimming and the form of the built-in
 * values.
 */
#include "quorvalecloud.h"
#include "memoryuserdefaults.h"
#include "printers.h"
#include "settingsstore.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using QuorvaleCloud::Coordinates;

TEST(QuorvaleCloudTest, TrimBlanksRemovesOnlySpacesAndTabs)
{
    EXPECT_EQ(QuorvaleCloud::trimBlanks(u" \t a b \t "), u"a b"_s);
    // Line breaks are not blanks here, so the text comes back unchanged.
    EXPECT_EQ(QuorvaleCloud::trimBlanks(u"\nab\r\n"), u"\nab\r\n"_s);
    EXPECT_EQ(QuorvaleCloud::trimBlanks(u" \t "), QString());
}

TEST(QuorvaleCloudTest, BuiltInProjectHasTheFormOfAHostedProject)
{
    // Strict mode rejects malformed addresses that the default, tolerant mode would repair.
    const QUrl url(QuorvaleCloud::builtInProjectURL.toString(), QUrl::StrictMode);

    EXPECT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), u"https"_s);
    // Length and prefix are fixed here, so a replacement key of another length fails this test.
    EXPECT_EQ(QuorvaleCloud::builtInPublishableKey.size(), 46);
    EXPECT_TRUE(QuorvaleCloud::builtInPublishableKey.startsWith(u"sb_publishable_"));
}

TEST(QuorvaleCloudTest, OwnProjectOnlyForCustomWithUsableAddressAndKey)
{
    const Coordinates builtIn{QUrl(QuorvaleCloud::builtInProjectURL.toString()),
                              QuorvaleCloud::builtInPublishableKey.toString()};
    const Coordinates own{QUrl(u"https://own.example.org"_s), u"sb_publishable_own"_s};
    // The two parts stand or fall together: a good address with an empty key yields the built-in
    // address too, not a mixture of the pairs.
    const struct {
        const char *label;
        QString backend;
        QString url;
        QString key;
        Coordinates expected;
    } cases[] = {
        {"custom with both", u"custom"_s, u"https://own.example.org"_s, u"sb_publishable_own"_s, own},
        {"custom, both padded", u"custom"_s, u"  https://own.example.org\t"_s, u" sb_publishable_own "_s, own},
        {"custom, empty key", u"custom"_s, u"https://own.example.org"_s, QString(), builtIn},
        {"custom, blank address", u"custom"_s, u" \t"_s, u"sb_publishable_own"_s, builtIn},
        {"custom, address does not parse", u"custom"_s, u"https://own example.org"_s, u"sb_publishable_own"_s, builtIn},
        {"supabase ignores the custom pair", u"supabase"_s, u"https://own.example.org"_s, u"sb_publishable_own"_s,
         builtIn},
        {"Custom in other letter case", u"Custom"_s, u"https://own.example.org"_s, u"sb_publishable_own"_s, builtIn},
        {"azure", u"azure"_s, u"https://own.example.org"_s, u"sb_publishable_own"_s, builtIn},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // New defaults for each row keep one row's stored values out of the next.
        MemoryUserDefaults defaults;
        SettingsStore settings(defaults);
        settings.setSyncBackend(c.backend);
        settings.setSupabaseURL(c.url);
        settings.setSupabaseKey(c.key);

        EXPECT_EQ(QuorvaleCloud::coordinates(settings), c.expected);
    }
}
