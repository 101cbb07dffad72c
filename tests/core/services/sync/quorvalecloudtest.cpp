/*
 * Checks which cloud project the sync settings lead to: the user's own or the built-in one. The
 * first test passes a method and two pairs of raw settings straight to coordinates and compares
 * the optional result; the second reads the same inputs from a settings store, first with its
 * defaults and then with the built-in project overridden. An empty result means there is no usable
 * project.
 */
#include "core/services/sync/quorvalecloud.h"

#include "core/services/shell/settingsstore.h"
#include "platform/memoryuserdefaults.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using QuorvaleCloud::Coordinates;
using QuorvaleCloud::ProjectSettings;

// The method is compared exactly: "custom" selects the own pair, and "Custom", "supabase" or
// "azure" the built-in one. Whitespace and line breaks around the address and key are trimmed
// before they are judged, so a key of "\n\r\n" counts as empty.
TEST(QuorvaleCloudTest, CustomUsesOnlyTheOwnProjectAndOthersTheBuiltInOne)
{
    const ProjectSettings builtInSettings { u"https://built-in.example.org"_s, u"sb_publishable_built_in"_s };
    const Coordinates builtIn { QUrl(builtInSettings.url), builtInSettings.key };
    const Coordinates own { QUrl(u"https://own.example.org"_s), u"sb_publishable_own"_s };
    const struct {
        const char *label;
        QString method;
        ProjectSettings own;
        std::optional<Coordinates> expected;
    } cases[] = {
        { "custom with both", u"custom"_s, { u"https://own.example.org"_s, u"sb_publishable_own"_s }, own },
        { "custom, both padded", u"custom"_s, { u"  https://own.example.org\t"_s, u" sb_publishable_own "_s }, own },
        { "custom, pasted with line breaks",
          u"custom"_s,
          { u"https://own.example.org\r\n"_s, u"\nsb_publishable_own\n"_s },
          own },
        // An unusable own project is no project: never the built-in one in its place.
        { "custom, empty key", u"custom"_s, { u"https://own.example.org"_s, QString() }, std::nullopt },
        { "custom, key of line breaks", u"custom"_s, { u"https://own.example.org"_s, u"\n\r\n"_s }, std::nullopt },
        { "custom, blank address", u"custom"_s, { u" \t\n"_s, u"sb_publishable_own"_s }, std::nullopt },
        { "custom, address does not parse",
          u"custom"_s,
          { u"https://own example.org"_s, u"sb_publishable_own"_s },
          std::nullopt },
        { "supabase ignores the custom pair",
          u"supabase"_s,
          { u"https://own.example.org"_s, u"sb_publishable_own"_s },
          builtIn },
        { "Custom in other letter case",
          u"Custom"_s,
          { u"https://own.example.org"_s, u"sb_publishable_own"_s },
          builtIn },
        { "azure", u"azure"_s, { u"https://own.example.org"_s, u"sb_publishable_own"_s }, builtIn },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(QuorvaleCloud::coordinates(c.method, c.own, builtInSettings), c.expected);
    }
    // The built-in pair has to be usable as well: a space in the host does not parse as a URL, and
    // no other project stands in for it.
    EXPECT_EQ(QuorvaleCloud::coordinates(u"supabase", {}, { u"https://built in"_s, u"k"_s }), std::nullopt);
}

TEST(QuorvaleCloudTest, BuiltInProjectIsASettingWithAUsableSecureDefault)
{
    MemoryUserDefaults defaults;
    // Wires the settings to the arguments as own pair, then built-in pair; swapping the two would
    // still compile, as both have the same type.
    const auto coordinatesOf = [](const SettingsStore &settings) {
        return QuorvaleCloud::coordinates(settings.syncBackend(), { settings.supabaseURL(), settings.supabaseKey() },
                                          { settings.builtInProjectURL(), settings.builtInPublishableKey() });
    };
    // Nothing has been written to the defaults yet, so this shows the values the store falls back
    // on.
    const auto standard = coordinatesOf(SettingsStore(defaults));
    ASSERT_TRUE(standard.has_value());
    EXPECT_EQ(standard->url.scheme(), u"https"_s);
    EXPECT_FALSE(standard->url.host().isEmpty());
    EXPECT_FALSE(standard->key.isEmpty());

    defaults.setValue(u"sync.builtInProjectURL"_s, u"https://mirror.example.org"_s);
    defaults.setValue(u"sync.builtInPublishableKey"_s, u"sb_publishable_mirror"_s);
    // A new store reads the overridden values. That the mirror comes back also shows that the
    // default sync method is not "custom", which would have ignored it.
    EXPECT_EQ(coordinatesOf(SettingsStore(defaults)),
              (Coordinates { QUrl(u"https://mirror.example.org"_s), u"sb_publishable_mirror"_s }));
}
