/*
 * Exercises the preference store on top of defaults held in memory, for the most part by walking
 * one table of preferences. The first test ties that table to the properties the class declares,
 * so the loops after it can reach them by name through Qt's meta-object. Values enter either
 * through the defaults before the store is constructed, which is when it reads them, or through
 * setters, after which the tests look at the stored value and the change signal. The closing tests
 * cover the sort, group and layout choices, which are kept as one map per choice with an entry per
 * view.
 */
#include "core/services/shell/settingsstore.h"

#include "platform/memoryuserdefaults.h"
#include "tests/support/printers.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
// One preference: its key, its default, another value of its type, and a stored value of a
// kind its read does not take at face value, with what that value reads as.
struct PreferenceCase {
    // The Qt property name, used for the meta-object lookup and as the trace label; it is
    // independent of the storage key.
    const char *property;
    QString key;
    // What the property reads as when its key is missing.
    QVariant fallback;
    // Must differ from the fallback, or the read and signal checks could pass without the value
    // having been taken over.
    QVariant other;
    QVariant wrongKind;
    // Equal to the fallback where the read refuses the stored value, and a converted value where
    // it accepts it, such as 3 read as "3".
    QVariant wrongKindReadsAs;
};

QVariant integer(qint64 value)
{
    // Fixes the stored type to 64 bits. A plain int literal would make a QVariant of another type,
    // and expectSame compares types as well as values.
    return QVariant(value);
}

// Kept above the table because objects in one source file are initialised from top to bottom and
// the table copies these two.
const QVariant yes(u"yes"_s);
const QVariant no(u"no"_s);

// Booleans that default to false take the lenient Boolean read ("yes" is true); the others only
// a stored Boolean or 0/1 ("no" keeps the default). Numbers ignore texts; texts take numbers.
const PreferenceCase preferences[] = {
    { "hasOnboarded", u"onboarding.done"_s, false, true, yes, true },
    { "primaryUseCase", u"onboarding.useCase"_s, u"personal"_s, u"study"_s, integer(3), u"3"_s },
    { "tourPending", u"onboarding.tourPending"_s, false, true, yes, true },
    { "habitsEnabled", u"features.habits"_s, true, false, no, true },
    { "matrixEnabled", u"features.matrix"_s, true, false, no, true },
    { "startupSection", u"startup.section"_s, u"tasks"_s, u"calendar"_s, 1.5, u"1.5"_s },
    { "startupSmartList", u"startup.smartList"_s, u"smart-today"_s, u"smart-inbox"_s, true, u"1"_s },
    { "quickAddDefaultsToCurrentList", u"quickadd.currentList"_s, true, false, no, true },
    { "notificationsEnabled", u"notif.enabled"_s, true, false, no, true },
    { "notificationSound", u"notif.sound"_s, true, false, no, true },
    { "defaultReminderOffset", u"notif.defaultOffset"_s, 0.0, -1.0, u"900"_s, 0.0 },
    { "overdueDigestMinutes", u"notif.overdueDigest"_s, integer(540), integer(-1), u"600"_s, integer(540) },
    { "overdueFollowUpHours", u"notif.followUpHours"_s, integer(0), integer(2), u"2"_s, integer(0) },
    { "notifyPartnerActivity", u"notif.partner"_s, true, false, no, true },
    { "habitRemindersEnabled", u"notif.habits"_s, true, false, no, true },
    { "firstWeekday", u"cal.firstWeekday"_s, integer(0), integer(2), u"2"_s, integer(0) },
    { "showWeekNumbers", u"cal.weekNumbers"_s, false, true, yes, true },
    { "showTasksOnCalendar", u"calendar.showTasks"_s, true, false, no, true },
    { "showCompletedOnCalendar", u"cal.showCompleted"_s, true, false, no, true },
    { "dayStartHour", u"cal.dayStart"_s, integer(0), integer(30), u"8"_s, integer(0) },
    { "dayEndHour", u"cal.dayEnd"_s, integer(24), integer(20), u"20"_s, integer(24) },
    { "showExternalEvents", u"cal.external"_s, true, false, no, true },
    { "monthAgendaFraction", u"cal.monthAgendaFraction"_s, 0.42, 0.6, u"0.6"_s, 0.42 },
    { "focusMinutes", u"focus.minutes"_s, integer(25), integer(-5), u"50"_s, integer(25) },
    { "shortBreakMinutes", u"focus.shortBreak"_s, integer(5), integer(0), u"10"_s, integer(5) },
    { "longBreakMinutes", u"focus.longBreak"_s, integer(15), integer(30), u"30"_s, integer(15) },
    { "longBreakEvery", u"focus.longEvery"_s, integer(4), integer(2), u"2"_s, integer(4) },
    { "autoStartNext", u"focus.autoStart"_s, false, true, yes, true },
    { "completionSound", u"focus.sound"_s, true, false, no, true },
    { "ambientSound", u"focus.ambient"_s, u"none"_s, u"rain"_s, QByteArray("rain"), u"none"_s },
    { "ambientVolume", u"focus.ambientVolume"_s, 0.5, 2.0, u"1"_s, 0.5 },
    { "pauseGraceSeconds", u"focus.pauseGrace"_s, integer(60), integer(120), u"120"_s, integer(60) },
    { "showMenuBarTimer", u"focus.menuBar"_s, true, false, no, true },
    { "shareNewItemsByDefault", u"share.byDefault"_s, false, true, yes, true },
    { "shareCompletedHistory", u"share.history"_s, true, false, no, true },
    { "shareHabits", u"share.habits"_s, false, true, yes, true },
    { "shareFocusStats", u"share.focus"_s, false, true, yes, true },
    { "syncBackend", u"sync.backend"_s, u"azure"_s, u"demo"_s, QVariantList { u"demo"_s }, u"azure"_s },
    { "syncEnabled", u"sync.enabled"_s, false, true, yes, false },
    { "supabaseURL", u"sync.supabaseURL"_s, QString(), u"https://example.org"_s, integer(0), u"0"_s },
    { "supabaseKey", u"sync.supabaseKey"_s, QString(), u"key"_s, QDateTime::fromSecsSinceEpoch(0), QString() },
};

QMetaProperty metaProperty(const char *name)
{
    const QMetaObject &meta = SettingsStore::staticMetaObject;
    // An unknown name gives index -1 and an invalid property, whose write returns false and trips
    // the caller's ASSERT_TRUE.
    return meta.property(meta.indexOfProperty(name));
}

// Compares value and kind: a Boolean written as an integer is a different stored value.
void expectSame(const std::optional<QVariant> &actual, const QVariant &expected)
{
    // Guards the dereferences below. A failed ASSERT leaves this helper alone, and the calling
    // test goes on.
    ASSERT_TRUE(actual.has_value());
    // QVariant compares numbers of different types by value, so an integer 1 equals 1.0 and the
    // comparison below would not notice the difference.
    EXPECT_EQ(actual->metaType(), expected.metaType());
    EXPECT_EQ(*actual, expected) << actual->toString().toStdString() << " vs " << expected.toString().toStdString();
}

QVariantMap storedMap(std::initializer_list<std::pair<QString, QVariant>> entries)
{
    // A key given twice would keep its last value, as insert replaces an existing entry.
    QVariantMap map;
    for (const auto &[key, value] : entries)
        map.insert(key, value);
    return map;
}
} // namespace

TEST(SettingsStoreTest, EveryPropertyIsAPreferenceOfTheTable)
{
    const QMetaObject &meta = SettingsStore::staticMetaObject;
    QStringList declared;
    // Starting at propertyOffset skips what is inherited from QObject, such as objectName.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        declared.append(QString::fromLatin1(meta.property(i).name()));
    QStringList listed;
    for (const PreferenceCase &c : preferences)
        listed.append(QString::fromLatin1(c.property));

    // Order counts too: a new property needs its row at the position where it is declared. This is
    // what entitles the loops below to speak for every property.
    EXPECT_EQ(declared, listed);
}

TEST(SettingsStoreTest, FirstStartGivesEveryDefaultAndOnlyTheMigrationFlag)
{
    MemoryUserDefaults defaults;
    const SettingsStore store(defaults);

    for (const PreferenceCase &c : preferences) {
        SCOPED_TRACE(c.property);
        EXPECT_EQ(store.property(c.property), c.fallback);
    }
    // Reading a default must not store it. The migration flag is the one key that construction
    // adds to empty defaults.
    EXPECT_EQ(defaults.keys(), QStringList { u"sync.azureMigrated"_s });
    EXPECT_EQ(defaults.value(u"sync.azureMigrated"_s), QVariant(true));
}

TEST(SettingsStoreTest, StoredValuesAreReadAtConstruction)
{
    MemoryUserDefaults defaults;
    // Stored before the store exists, because construction is the moment of reading. Some values,
    // such as 30 for dayStartHour, lie outside a sensible range and must still come through
    // unchanged.
    for (const PreferenceCase &c : preferences)
        defaults.setValue(c.key, c.other);

    const SettingsStore store(defaults);

    for (const PreferenceCase &c : preferences) {
        SCOPED_TRACE(c.property);
        EXPECT_EQ(store.property(c.property), c.other);
    }
}

TEST(SettingsStoreTest, StoredValueOfTheWrongKindReadsByTheKeysRule)
{
    MemoryUserDefaults defaults;
    for (const PreferenceCase &c : preferences)
        defaults.setValue(c.key, c.wrongKind);

    const SettingsStore store(defaults);

    for (const PreferenceCase &c : preferences) {
        SCOPED_TRACE(c.property);
        // For example, startupSection turns 1.5 into "1.5", while overdueDigestMinutes ignores the
        // text "600" and stays at 540. syncEnabled defaults to false and still reads "yes" as
        // false, so it follows the exact read.
        EXPECT_EQ(store.property(c.property), c.wrongKindReadsAs);
    }
}

TEST(SettingsStoreTest, ExactReadTakesNumbersThatConvertWithoutLoss)
{
    MemoryUserDefaults defaults;
    // A number is taken if the target type can hold it exactly: 50.0 becomes 50, but 7.5 minutes
    // would lose its half, so the short break stays at 5. A flag takes 0 or 1, also as 1.0; a 2
    // leaves its default in place.
    defaults.setValue(u"focus.minutes"_s, 50.0);
    defaults.setValue(u"focus.shortBreak"_s, 7.5);
    defaults.setValue(u"focus.ambientVolume"_s, qint64(1));
    defaults.setValue(u"notif.enabled"_s, qint64(0));
    defaults.setValue(u"notif.sound"_s, qint64(2));
    defaults.setValue(u"sync.enabled"_s, 1.0);

    const SettingsStore store(defaults);

    EXPECT_EQ(store.focusMinutes(), 50);
    EXPECT_EQ(store.shortBreakMinutes(), 5);
    EXPECT_EQ(store.ambientVolume(), 1.0);
    EXPECT_FALSE(store.notificationsEnabled());
    EXPECT_TRUE(store.notificationSound());
    EXPECT_TRUE(store.syncEnabled());
}

TEST(SettingsStoreTest, EveryAssignmentWritesItsKeyAndOnlyChangesNotify)
{
    MemoryUserDefaults defaults;
    SettingsStore store(defaults);

    for (const PreferenceCase &c : preferences) {
        SCOPED_TRACE(c.property);
        const QMetaProperty property = metaProperty(c.property);
        // A new spy for each row, so the counts start from zero.
        QSignalSpy changed(&store, property.notifySignal());

        ASSERT_TRUE(property.write(&store, c.other));
        expectSame(defaults.value(c.key), c.other);
        EXPECT_EQ(changed.count(), 1);

        // Removes the key behind the store's back. The store still holds the same value, so the
        // next write shows that an assignment reaches the defaults even when nothing changed, and
        // that it does so without a second signal.
        defaults.remove(c.key);
        ASSERT_TRUE(property.write(&store, c.other));
        expectSame(defaults.value(c.key), c.other);
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST(SettingsStoreTest, AssigningTheDefaultOfAMissingKeyWritesItWithoutNotifying)
{
    MemoryUserDefaults defaults;
    SettingsStore store(defaults);
    QSignalSpy changed(&store, &SettingsStore::focusMinutesChanged);

    // 25 is already the value in effect, so there is no signal, yet the key appears. From then on
    // the preference is stored explicitly and no longer rests on the default.
    store.setFocusMinutes(25);

    EXPECT_EQ(defaults.value(u"focus.minutes"_s), QVariant(qint64(25)));
    EXPECT_EQ(changed.count(), 0);
}

TEST(SettingsStoreTest, ValuesAreNeitherClampedNorValidated)
{
    MemoryUserDefaults defaults;
    // Covers both ways in: 30 is read from the defaults, while -10 and 7.5 arrive through setters.
    // Code that uses these preferences has to cope with such values itself.
    defaults.setValue(u"cal.dayStart"_s, qint64(30));
    SettingsStore store(defaults);

    store.setFocusMinutes(-10);
    store.setAmbientVolume(7.5);

    EXPECT_EQ(store.dayStartHour(), 30);
    EXPECT_EQ(store.focusMinutes(), -10);
    EXPECT_EQ(defaults.value(u"focus.minutes"_s), QVariant(qint64(-10)));
    EXPECT_EQ(store.ambientVolume(), 7.5);
}

TEST(SettingsStoreTest, NaNNeverEqualsSoEveryNaNAssignmentNotifies)
{
    MemoryUserDefaults defaults;
    SettingsStore store(defaults);
    QSignalSpy changed(&store, &SettingsStore::defaultReminderOffsetChanged);
    const double nan = std::numeric_limits<double>::quiet_NaN();

    store.setDefaultReminderOffset(nan);
    // NaN compares unequal to itself, so the check for a change sees one here as well, although
    // the same value is assigned twice.
    store.setDefaultReminderOffset(nan);

    EXPECT_EQ(changed.count(), 2);
}

TEST(SettingsStoreTest, MissingOrUnknownViewChoicesReadAsTheirFallbacks)
{
    MemoryUserDefaults defaults;
    // Each of the three maps has a valid entry for smart-all, a text that does not parse for
    // smart-inbox and no entry for smart-today. "Date" and "Board" fail because of their capital
    // letter, "folder" because no such group mode exists.
    defaults.setValue(u"tasks.sortModes"_s,
                      storedMap({ { u"smart-all"_s, u"title"_s }, { u"smart-inbox"_s, u"Date"_s } }));
    defaults.setValue(u"tasks.groupModes"_s,
                      storedMap({ { u"smart-all"_s, u"tag"_s }, { u"smart-inbox"_s, u"folder"_s } }));
    defaults.setValue(u"tasks.viewLayouts"_s,
                      storedMap({ { u"smart-all"_s, u"board"_s }, { u"smart-inbox"_s, u"Board"_s } }));

    const SettingsStore store(defaults);

    EXPECT_EQ(store.sortMode(u"smart-all"_s), TaskSortMode::Title);
    // An unknown text and a missing entry give the same answer, so a caller cannot tell them
    // apart.
    EXPECT_EQ(store.sortMode(u"smart-inbox"_s), TaskSortMode::Custom);
    EXPECT_EQ(store.sortMode(u"smart-today"_s), TaskSortMode::Custom);
    EXPECT_EQ(store.groupMode(u"smart-all"_s), TaskGroupMode::Tag);
    EXPECT_EQ(store.groupMode(u"smart-inbox"_s), TaskGroupMode::None);
    EXPECT_EQ(store.groupMode(u"smart-today"_s), TaskGroupMode::None);
    EXPECT_EQ(store.viewLayout(u"smart-all"_s), TaskViewLayout::Board);
    EXPECT_EQ(store.viewLayout(u"smart-inbox"_s), TaskViewLayout::List);
    EXPECT_EQ(store.viewLayout(u"smart-today"_s), TaskViewLayout::List);
}

TEST(SettingsStoreTest, SettingAViewChoiceWritesTheWholeMapAndNotifiesEveryTime)
{
    MemoryUserDefaults defaults;
    defaults.setValue(u"tasks.sortModes"_s, storedMap({ { u"smart-all"_s, u"title"_s } }));
    SettingsStore store(defaults);
    QSignalSpy changed(&store, &SettingsStore::sortModesChanged);

    // The stored map already has smart-all as "title". This call adds a second entry beside it,
    // and the next one overwrites the first, which leaves the two entries compared below.
    store.setSortMode(TaskSortMode::Priority, u"smart-today"_s);
    store.setSortMode(TaskSortMode::Date, u"smart-all"_s);

    EXPECT_EQ(store.sortMode(u"smart-today"_s), TaskSortMode::Priority);
    EXPECT_EQ(store.sortMode(u"smart-all"_s), TaskSortMode::Date);
    expectSame(defaults.value(u"tasks.sortModes"_s),
               storedMap({ { u"smart-all"_s, u"date"_s }, { u"smart-today"_s, u"priority"_s } }));
    EXPECT_EQ(changed.count(), 2);

    defaults.remove(u"tasks.sortModes"_s);
    // Date is already the choice for smart-all, yet the signal count rises to three; unlike the
    // plain preferences, these setters do not compare first. The key also comes back, as each call
    // writes the map out again.
    store.setSortMode(TaskSortMode::Date, u"smart-all"_s);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(defaults.contains(u"tasks.sortModes"_s));
}

TEST(SettingsStoreTest, EachViewChoiceHasItsOwnMapAndSignal)
{
    MemoryUserDefaults defaults;
    SettingsStore store(defaults);
    QSignalSpy sortChanged(&store, &SettingsStore::sortModesChanged);
    QSignalSpy groupChanged(&store, &SettingsStore::groupModesChanged);
    QSignalSpy layoutChanged(&store, &SettingsStore::viewLayoutsChanged);
    // View choices are looked up by sidebar item id, here that of a list.
    const QString view = u"list-6F9619FF-8B86-D011-B42D-00C04FC964FF"_s;

    store.setGroupMode(TaskGroupMode::Date, view);
    store.setViewLayout(TaskViewLayout::Board, view);

    EXPECT_EQ(store.sortMode(view), TaskSortMode::Custom);
    EXPECT_EQ(store.groupMode(view), TaskGroupMode::Date);
    EXPECT_EQ(store.viewLayout(view), TaskViewLayout::Board);
    // A choice that was not set leaves no key behind, not even an empty map.
    EXPECT_FALSE(defaults.contains(u"tasks.sortModes"_s));
    expectSame(defaults.value(u"tasks.groupModes"_s), storedMap({ { view, u"date"_s } }));
    expectSame(defaults.value(u"tasks.viewLayouts"_s), storedMap({ { view, u"board"_s } }));
    EXPECT_EQ(sortChanged.count(), 0);
    EXPECT_EQ(groupChanged.count(), 1);
    EXPECT_EQ(layoutChanged.count(), 1);
}

TEST(SettingsStoreTest, MapWithANonTextEntryReadsEmptyAndIsReplacedOnTheNextWrite)
{
    MemoryUserDefaults defaults;
    // One entry that is not text makes the whole map unreadable, so the valid "title" for
    // smart-all is lost with it.
    defaults.setValue(u"tasks.sortModes"_s,
                      storedMap({ { u"smart-all"_s, u"title"_s }, { u"smart-inbox"_s, qint64(2) } }));
    SettingsStore store(defaults);

    EXPECT_EQ(store.sortMode(u"smart-all"_s), TaskSortMode::Custom);

    // The store starts from an empty map, so this write replaces the stored one: afterwards just
    // smart-today is left, and neither "title" nor the number 2 survives.
    store.setSortMode(TaskSortMode::Date, u"smart-today"_s);
    expectSame(defaults.value(u"tasks.sortModes"_s), storedMap({ { u"smart-today"_s, u"date"_s } }));
}
