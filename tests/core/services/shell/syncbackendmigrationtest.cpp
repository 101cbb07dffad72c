/*
 * Constructs a SettingsStore over prepared in-memory defaults and checks which sync method it
 * reports, what it writes back and what it leaves alone. A table covers single starts from
 * different stored states, while a second test starts twice over the same defaults. The defaults
 * must be filled before the store is constructed, because the migration belongs to the start.
 */
#include "core/services/shell/settingsstore.h"
#include "platform/memoryuserdefaults.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QString builtInProjectURL()
{
    // Read from a store over empty defaults, so the cases use the real built-in address instead of
    // repeating it here.
    MemoryUserDefaults defaults;
    return SettingsStore(defaults).builtInProjectURL();
}

struct MigrationCase {
    const char *label;
    std::optional<QString> backend; // none: "sync.backend" missing
    QString url;
    std::optional<QVariant> migrated; // none: "sync.azureMigrated" missing
    QString expected;
};
} // namespace

TEST(SyncBackendMigrationTest, StoredMethodIsMigratedAtStart)
{
    const QString builtIn = builtInProjectURL();
    const MigrationCase cases[] = {
        { "own project padded with spaces", u"supabase"_s, u"  https://own.example.org  "_s, std::nullopt,
          u"custom"_s },
        { "own project, already migrated", u"supabase"_s, u"https://own.example.org"_s, QVariant(true), u"custom"_s },
        { "built-in URL with a line break counts as own", u"supabase"_s, builtIn + u'\n', std::nullopt, u"custom"_s },
        { "empty URL, not migrated", u"supabase"_s, QString(), std::nullopt, u"azure"_s },
        { "empty URL, flag false", u"supabase"_s, QString(), QVariant(false), u"azure"_s },
        { "blank URL, not migrated", u"supabase"_s, u" \t "_s, std::nullopt, u"azure"_s },
        { "built-in URL, not migrated", u"supabase"_s, builtIn, std::nullopt, u"azure"_s },
        { "empty URL, already migrated", u"supabase"_s, QString(), QVariant(true), u"supabase"_s },
        { "built-in URL padded with tabs, migrated", u"supabase"_s, u"\t"_s + builtIn + u" "_s, QVariant(true),
          u"supabase"_s },
        { "flag stored as 1", u"supabase"_s, QString(), QVariant(qint64(1)), u"supabase"_s },
        { "demo", u"demo"_s, u"https://own.example.org"_s, std::nullopt, u"demo"_s },
        { "custom", u"custom"_s, QString(), std::nullopt, u"custom"_s },
        { "other letter case", u"Supabase"_s, u"https://own.example.org"_s, std::nullopt, u"Supabase"_s },
        { "missing method", std::nullopt, u"https://own.example.org"_s, std::nullopt, u"azure"_s },
    };
    for (const MigrationCase &c : cases) {
        SCOPED_TRACE(c.label);
        MemoryUserDefaults defaults;
        if (c.backend)
            defaults.setValue(u"sync.backend"_s, *c.backend);
        // Written in every case, so a null QString tests an empty stored URL and not a missing
        // key.
        defaults.setValue(u"sync.supabaseURL"_s, c.url);
        if (c.migrated)
            defaults.setValue(u"sync.azureMigrated"_s, *c.migrated);

        const SettingsStore store(defaults);

        EXPECT_EQ(store.syncBackend(), c.expected);
        // The URL comes back exactly as stored: spaces around an own address don't prevent
        // "custom", but they aren't trimmed away either.
        EXPECT_EQ(store.supabaseURL(), c.url);
        // The flag must be set even where the method stays as it was, as with "demo" and "custom".
        EXPECT_EQ(defaults.value(u"sync.azureMigrated"_s), QVariant(true));
        // A missing method counts as "azure" here. That case expects "azure", so nothing changed
        // and the key must stay missing; "supabase" turned into "custom" must be stored.
        const bool changed = c.expected != c.backend.value_or(u"azure"_s);
        EXPECT_EQ(defaults.value(u"sync.backend"_s), changed ? std::optional(QVariant(c.expected)) : c.backend);
        EXPECT_EQ(defaults.value(u"sync.supabaseURL"_s), QVariant(c.url));
    }
}

TEST(SyncBackendMigrationTest, SwitchToTheDefaultServiceHappensOncePerInstallation)
{
    MemoryUserDefaults defaults;
    defaults.setValue(u"sync.backend"_s, u"supabase"_s);
    {
        SettingsStore firstStart(defaults);
        EXPECT_EQ(firstStart.syncBackend(), u"azure"_s);
        // Choosing the old method again after the migration must last. The URL is still unset, so
        // only the flag left by the first start keeps the second from switching to "azure" again.
        firstStart.setSyncBackend(u"supabase"_s);
    }

    const SettingsStore secondStart(defaults);

    EXPECT_EQ(secondStart.syncBackend(), u"supabase"_s);
}
