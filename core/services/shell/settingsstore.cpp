/*
 * Keeps the preferences in memory and writes each change through to the defaults. The constructor
 * fills the members from the Pref table, which gives the key, the way to read it and the fallback,
 * and then lets the sync method migrate. Setters go through assign, which signals real changes
 * only, while the per-view maps go through setViewChoice, which signals every time. reload builds
 * a second store on the same defaults and takes over what differs. The focus session in flight and
 * the calendar sources have no member here: they are read from and written to the defaults
 * directly, without a signal.
 */
#include "core/services/shell/settingsstore.h"

#include "core/services/shell/syncmethodmigration.h"
#include "core/support/writablepropertycopy.h"
#include "platform/defaultsreadhelper.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {
// Some Booleans take the platform's lenient Boolean read (missing means false); the others, like
// every number, accept only a stored value that converts exactly.
enum class BoolRead { Platform, Exact };

// The fallback counts for Exact reads only. A Platform read never looks at it, so a Platform row
// has to say false, as all of them do; a flag that should default to true must be Exact.
struct Flag {
    QStringView key;
    BoolRead read;
    bool fallback;
};

// T does more than type the fallback: it picks the read overload, and with it how strictly the
// stored value is converted. Texts use QStringView so that the table can stay constexpr; a QString
// is made when the fallback is needed.
template<typename T> struct Value {
    QStringView key;
    T fallback;
};

// Key, read and default of every preference, in declaration order.
namespace Pref {
// The key is the name the value is stored under. Renaming one leaves the old value unread, and the
// preference goes back to its fallback.
constexpr Flag hasOnboarded { u"onboarding.done", BoolRead::Platform, false };
constexpr Value<QStringView> primaryUseCase { u"onboarding.useCase", u"personal" };
constexpr Flag tourPending { u"onboarding.tourPending", BoolRead::Platform, false };
constexpr Flag habitsEnabled { u"features.habits", BoolRead::Exact, true };
constexpr Flag matrixEnabled { u"features.matrix", BoolRead::Exact, true };
constexpr Value<QStringView> startupSection { u"startup.section", u"tasks" };
constexpr Value<QStringView> startupSmartList { u"startup.smartList", u"smart-today" };
constexpr Flag quickAddDefaultsToCurrentList { u"quickadd.currentList", BoolRead::Exact, true };
constexpr Flag notificationsEnabled { u"notif.enabled", BoolRead::Exact, true };
constexpr Flag notificationSound { u"notif.sound", BoolRead::Exact, true };
constexpr Value<double> defaultReminderOffset { u"notif.defaultOffset", 0.0 };
constexpr Value<qint64> overdueDigestMinutes { u"notif.overdueDigest", 540 };
constexpr Value<qint64> overdueFollowUpHours { u"notif.followUpHours", 0 };
constexpr Flag notifyPartnerActivity { u"notif.partner", BoolRead::Exact, true };
constexpr Flag habitRemindersEnabled { u"notif.habits", BoolRead::Exact, true };
constexpr Value<qint64> firstWeekday { u"cal.firstWeekday", 0 };
constexpr Flag showWeekNumbers { u"cal.weekNumbers", BoolRead::Platform, false };
constexpr Flag showTasksOnCalendar { u"calendar.showTasks", BoolRead::Exact, true };
constexpr Flag showCompletedOnCalendar { u"cal.showCompleted", BoolRead::Exact, true };
constexpr Value<qint64> dayStartHour { u"cal.dayStart", 0 };
constexpr Value<qint64> dayEndHour { u"cal.dayEnd", 24 };
constexpr Flag showExternalEvents { u"cal.external", BoolRead::Exact, true };
constexpr Value<double> monthAgendaFraction { u"cal.monthAgendaFraction", 0.42 };
constexpr Value<qint64> focusMinutes { u"focus.minutes", 25 };
constexpr Value<qint64> shortBreakMinutes { u"focus.shortBreak", 5 };
constexpr Value<qint64> longBreakMinutes { u"focus.longBreak", 15 };
constexpr Value<qint64> longBreakEvery { u"focus.longEvery", 4 };
constexpr Flag autoStartNext { u"focus.autoStart", BoolRead::Platform, false };
constexpr Flag completionSound { u"focus.sound", BoolRead::Exact, true };
constexpr Value<QStringView> ambientSound { u"focus.ambient", u"none" };
constexpr Value<double> ambientVolume { u"focus.ambientVolume", 0.5 };
constexpr Value<qint64> pauseGraceSeconds { u"focus.pauseGrace", 60 };
constexpr Flag showMenuBarTimer { u"focus.menuBar", BoolRead::Exact, true };
constexpr Flag shareNewItemsByDefault { u"share.byDefault", BoolRead::Platform, false };
constexpr Flag shareCompletedHistory { u"share.history", BoolRead::Exact, true };
constexpr Flag shareHabits { u"share.habits", BoolRead::Platform, false };
constexpr Flag shareFocusStats { u"share.focus", BoolRead::Platform, false };
// With nothing stored, the migration in the constructor is handed this fallback as the current
// method.
constexpr Value<QStringView> syncBackend { u"sync.backend", u"azure" };
// Exact with a false fallback: a stored value that does not convert exactly leaves sync off, where
// the lenient read might still make something of it.
constexpr Flag syncEnabled { u"sync.enabled", BoolRead::Exact, false };
constexpr Value<QStringView> supabaseURL { u"sync.supabaseURL", u"" };
constexpr Value<QStringView> supabaseKey { u"sync.supabaseKey", u"" };
// The built-in project (the maker's earlier hosted one), a setting so it can be replaced.
constexpr Value<QStringView> builtInProjectURL { u"sync.builtInProjectURL",
                                                 u"https://qvrlnmxkdwtpzhbcaoye.supabase.co" };
constexpr Value<QStringView> builtInPublishableKey { u"sync.builtInPublishableKey",
                                                     u"sb_publishable_Qv7rLn2MxKdW9tPz_hBc4aOyE5uFgJ8" };
// The REST service's base address, a setting for the same reason.
constexpr Value<QStringView> builtInServiceURL { u"sync.builtInServiceURL", u"https://sync.quorvale.app" };
// Keys without a fallback, because the default belongs to each view in the map and is chosen on
// lookup, in sortMode, groupMode and viewLayout.
constexpr QStringView sortModes = u"tasks.sortModes";
constexpr QStringView groupModes = u"tasks.groupModes";
constexpr QStringView viewLayouts = u"tasks.viewLayouts";
} // namespace Pref

// Whether the sync method has been moved off the old hosted project once; not a property.
constexpr QStringView azureMigratedKey = u"sync.azureMigrated";
// The calendar sources the integrations page keeps; not a property.
constexpr QStringView calendarSourcesKey = u"cal.localSources";

bool read(const UserDefaults &defaults, const Flag &pref)
{
    // Returns before the fallback comes into play. For the Exact flags below, a missing value
    // takes it: with nothing stored under "features.habits", habits are on.
    if (pref.read == BoolRead::Platform)
        return DefaultsReadHelper::boolean(defaults, pref.key.toString());
    return DefaultsReadHelper::exactBool(defaults, pref.key.toString()).value_or(pref.fallback);
}

// Missing and inexact values are treated alike: with nothing stored under "focus.minutes", or with
// 30.5 there, the result is 25. The stored value itself is left as it is, since reading repairs
// nothing.
qint64 read(const UserDefaults &defaults, const Value<qint64> &pref)
{
    return DefaultsReadHelper::exactInteger(defaults, pref.key.toString()).value_or(pref.fallback);
}

double read(const UserDefaults &defaults, const Value<double> &pref)
{
    return DefaultsReadHelper::exactDouble(defaults, pref.key.toString()).value_or(pref.fallback);
}

// Any stored text comes back as it is, known or not. Whoever parses it has to deal with unknown
// words, as AppState does by falling back to Tasks and Today.
QString read(const UserDefaults &defaults, const Value<QStringView> &pref)
{
    return DefaultsReadHelper::text(defaults, pref.key.toString()).value_or(pref.fallback.toString());
}

// The storedForm overloads let assign and setViewChoice write any preference type through one
// call. A new type of preference needs an overload here as well as one of read. This one keeps a
// flag a Boolean in the QVariant instead of widening it to a number.
QVariant storedForm(bool value)
{
    return value;
}

QVariant storedForm(qint64 value)
{
    return value;
}

QVariant storedForm(double value)
{
    return value;
}

QVariant storedForm(const QString &value)
{
    return value;
}

QVariant storedForm(const QMap<QString, QString> &map)
{
    // QVariantMap is the map type QVariant knows natively; a map of plain strings would travel as
    // a type of its own. Each text is therefore wrapped one by one, and an empty map is stored as
    // an empty map.
    QVariantMap stored;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        stored.insert(it.key(), it.value());
    return stored;
}

} // namespace

// Each initializer reads from the parameter and not from another member, so the order of the
// members does not matter. A new preference needs a line here, or it would start without its
// stored value and reload would not see it either.
SettingsStore::SettingsStore(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_hasOnboarded(read(defaults, Pref::hasOnboarded))
    , m_primaryUseCase(read(defaults, Pref::primaryUseCase))
    , m_tourPending(read(defaults, Pref::tourPending))
    , m_habitsEnabled(read(defaults, Pref::habitsEnabled))
    , m_matrixEnabled(read(defaults, Pref::matrixEnabled))
    , m_startupSection(read(defaults, Pref::startupSection))
    , m_startupSmartList(read(defaults, Pref::startupSmartList))
    , m_quickAddDefaultsToCurrentList(read(defaults, Pref::quickAddDefaultsToCurrentList))
    , m_notificationsEnabled(read(defaults, Pref::notificationsEnabled))
    , m_notificationSound(read(defaults, Pref::notificationSound))
    , m_defaultReminderOffset(read(defaults, Pref::defaultReminderOffset))
    , m_overdueDigestMinutes(read(defaults, Pref::overdueDigestMinutes))
    , m_overdueFollowUpHours(read(defaults, Pref::overdueFollowUpHours))
    , m_notifyPartnerActivity(read(defaults, Pref::notifyPartnerActivity))
    , m_habitRemindersEnabled(read(defaults, Pref::habitRemindersEnabled))
    , m_firstWeekday(read(defaults, Pref::firstWeekday))
    , m_showWeekNumbers(read(defaults, Pref::showWeekNumbers))
    , m_showTasksOnCalendar(read(defaults, Pref::showTasksOnCalendar))
    , m_showCompletedOnCalendar(read(defaults, Pref::showCompletedOnCalendar))
    , m_dayStartHour(read(defaults, Pref::dayStartHour))
    , m_dayEndHour(read(defaults, Pref::dayEndHour))
    , m_showExternalEvents(read(defaults, Pref::showExternalEvents))
    , m_monthAgendaFraction(read(defaults, Pref::monthAgendaFraction))
    , m_focusMinutes(read(defaults, Pref::focusMinutes))
    , m_shortBreakMinutes(read(defaults, Pref::shortBreakMinutes))
    , m_longBreakMinutes(read(defaults, Pref::longBreakMinutes))
    , m_longBreakEvery(read(defaults, Pref::longBreakEvery))
    , m_autoStartNext(read(defaults, Pref::autoStartNext))
    , m_completionSound(read(defaults, Pref::completionSound))
    , m_ambientSound(read(defaults, Pref::ambientSound))
    , m_ambientVolume(read(defaults, Pref::ambientVolume))
    , m_pauseGraceSeconds(read(defaults, Pref::pauseGraceSeconds))
    , m_showMenuBarTimer(read(defaults, Pref::showMenuBarTimer))
    , m_shareNewItemsByDefault(read(defaults, Pref::shareNewItemsByDefault))
    , m_shareCompletedHistory(read(defaults, Pref::shareCompletedHistory))
    , m_shareHabits(read(defaults, Pref::shareHabits))
    , m_shareFocusStats(read(defaults, Pref::shareFocusStats))
    , m_syncBackend(read(defaults, Pref::syncBackend))
    , m_syncEnabled(read(defaults, Pref::syncEnabled))
    , m_supabaseURL(read(defaults, Pref::supabaseURL))
    , m_supabaseKey(read(defaults, Pref::supabaseKey))
    , m_builtInProjectURL(read(defaults, Pref::builtInProjectURL))
    , m_builtInPublishableKey(read(defaults, Pref::builtInPublishableKey))
    , m_builtInServiceURL(read(defaults, Pref::builtInServiceURL))
    , m_sortModes(DefaultsReadHelper::textDictionary(defaults, Pref::sortModes.toString()))
    , m_groupModes(DefaultsReadHelper::textDictionary(defaults, Pref::groupModes.toString()))
    , m_viewLayouts(DefaultsReadHelper::textDictionary(defaults, Pref::viewLayouts.toString()))
{
    // Has to come last, since it compares the sync method and both project addresses, which must
    // be loaded by then. It also writes, so even constructing a store touches the defaults.
    migrateSyncBackend();
}

// Picks up values that were changed in the defaults without going through this object. Those that
// differ are announced like any other change.
void SettingsStore::reload()
{
    // Going through the constructor means the same keys, fallbacks and migration apply as at
    // start-up, so a value removed from the defaults returns to its fallback here too.
    const SettingsStore stored(m_defaults);
    WritablePropertyCopy::copyChanged(stored, *this);
    // The three maps are taken over by hand. Unlike setViewChoice, this signals only when the map
    // differs, and it assigns the member directly, because the value has just come from the
    // defaults and needs no writing back.
    const auto takeMap = [](TextMap &member, const TextMap &value, auto changed, SettingsStore &store) {
        if (member != value) {
            member = value;
            Q_EMIT std::invoke(changed, store);
        }
    };
    takeMap(m_sortModes, stored.m_sortModes, &SettingsStore::sortModesChanged, *this);
    takeMap(m_groupModes, stored.m_groupModes, &SettingsStore::groupModesChanged, *this);
    takeMap(m_viewLayouts, stored.m_viewLayouts, &SettingsStore::viewLayoutsChanged, *this);
}

void SettingsStore::migrateSyncBackend()
{
    const bool alreadyMigrated = DefaultsReadHelper::boolean(m_defaults, azureMigratedKey.toString());
    // The marker is passed in and not tested here, so the decision rests with SyncMethodMigration
    // alone; this method only carries out the answer.
    const QString method =
        SyncMethodMigration::migrated(m_syncBackend, m_supabaseURL, m_builtInProjectURL, alreadyMigrated);
    // An unchanged method is not written, so an install that never chose one keeps following the
    // fallback instead of having it fixed in its defaults.
    if (method != m_syncBackend)
        setSyncBackend(method);
    // Set after the method is stored. Should the app stop between the two, the marker is still
    // missing and the next start asks again; the other way round, the move could be lost for good.
    m_defaults.setValue(azureMigratedKey.toString(), true);
}

template<typename T>
void SettingsStore::assign(QStringView key, T &member, const T &value, void (SettingsStore::*changed)())
{
    // Compared before the member is overwritten; afterwards the two would always be equal and
    // nobody would be told.
    const bool isChange = member != value;
    member = value;
    // Written even when nothing changed, which turns a fallback into a stored choice:
    // setFocusMinutes(25) on fresh defaults sends no signal, but 25 is now stored and a different
    // fallback would no longer reach this user.
    m_defaults.setValue(key.toString(), storedForm(value));
    // Comes after both the member and the defaults are up to date, so a slot may read either one.
    if (isChange)
        Q_EMIT std::invoke(changed, this);
}

// AppState looks at this only while it is constructed, so finishing onboarding does not move a
// window that is already open; the start-up choices apply from the next AppState on.
void SettingsStore::setHasOnboarded(bool value)
{
    assign(Pref::hasOnboarded.key, m_hasOnboarded, value, &SettingsStore::hasOnboardedChanged);
}

void SettingsStore::setPrimaryUseCase(const QString &value)
{
    assign(Pref::primaryUseCase.key, m_primaryUseCase, value, &SettingsStore::primaryUseCaseChanged);
}

void SettingsStore::setTourPending(bool value)
{
    assign(Pref::tourPending.key, m_tourPending, value, &SettingsStore::tourPendingChanged);
}

// Leaves the start-up section alone. With "habits" stored there, AppState opens on Tasks while the
// feature is off and on Habits again once it is back on.
void SettingsStore::setHabitsEnabled(bool value)
{
    assign(Pref::habitsEnabled.key, m_habitsEnabled, value, &SettingsStore::habitsEnabledChanged);
}

void SettingsStore::setMatrixEnabled(bool value)
{
    assign(Pref::matrixEnabled.key, m_matrixEnabled, value, &SettingsStore::matrixEnabledChanged);
}

// The text is stored unchecked; AppState interprets it at the next start and takes Tasks for a
// word it does not know.
void SettingsStore::setStartupSection(const QString &value)
{
    assign(Pref::startupSection.key, m_startupSection, value, &SettingsStore::startupSectionChanged);
}

// AppState tells "smart-next7", "smart-inbox" and "smart-all" apart; any other text, "smart-today"
// included, opens Today.
void SettingsStore::setStartupSmartList(const QString &value)
{
    assign(Pref::startupSmartList.key, m_startupSmartList, value, &SettingsStore::startupSmartListChanged);
}

void SettingsStore::setQuickAddDefaultsToCurrentList(bool value)
{
    assign(Pref::quickAddDefaultsToCurrentList.key, m_quickAddDefaultsToCurrentList, value,
           &SettingsStore::quickAddDefaultsToCurrentListChanged);
}

void SettingsStore::setNotificationsEnabled(bool value)
{
    assign(Pref::notificationsEnabled.key, m_notificationsEnabled, value, &SettingsStore::notificationsEnabledChanged);
}

void SettingsStore::setNotificationSound(bool value)
{
    assign(Pref::notificationSound.key, m_notificationSound, value, &SettingsStore::notificationSoundChanged);
}

void SettingsStore::setDefaultReminderOffset(double value)
{
    assign(Pref::defaultReminderOffset.key, m_defaultReminderOffset, value,
           &SettingsStore::defaultReminderOffsetChanged);
}

void SettingsStore::setOverdueDigestMinutes(qint64 value)
{
    assign(Pref::overdueDigestMinutes.key, m_overdueDigestMinutes, value, &SettingsStore::overdueDigestMinutesChanged);
}

void SettingsStore::setOverdueFollowUpHours(qint64 value)
{
    assign(Pref::overdueFollowUpHours.key, m_overdueFollowUpHours, value, &SettingsStore::overdueFollowUpHoursChanged);
}

void SettingsStore::setNotifyPartnerActivity(bool value)
{
    assign(Pref::notifyPartnerActivity.key, m_notifyPartnerActivity, value,
           &SettingsStore::notifyPartnerActivityChanged);
}

void SettingsStore::setHabitRemindersEnabled(bool value)
{
    assign(Pref::habitRemindersEnabled.key, m_habitRemindersEnabled, value,
           &SettingsStore::habitRemindersEnabledChanged);
}

void SettingsStore::setFirstWeekday(qint64 value)
{
    assign(Pref::firstWeekday.key, m_firstWeekday, value, &SettingsStore::firstWeekdayChanged);
}

void SettingsStore::setShowWeekNumbers(bool value)
{
    assign(Pref::showWeekNumbers.key, m_showWeekNumbers, value, &SettingsStore::showWeekNumbersChanged);
}

void SettingsStore::setShowTasksOnCalendar(bool value)
{
    assign(Pref::showTasksOnCalendar.key, m_showTasksOnCalendar, value, &SettingsStore::showTasksOnCalendarChanged);
}

void SettingsStore::setShowCompletedOnCalendar(bool value)
{
    assign(Pref::showCompletedOnCalendar.key, m_showCompletedOnCalendar, value,
           &SettingsStore::showCompletedOnCalendarChanged);
}

// Start and end are written one at a time, each with its own signal. Going from 8–12 to 14–20 with
// the start first, listeners see 14–12 for a moment, so they must cope with an end before the
// start.
void SettingsStore::setDayStartHour(qint64 value)
{
    assign(Pref::dayStartHour.key, m_dayStartHour, value, &SettingsStore::dayStartHourChanged);
}

void SettingsStore::setDayEndHour(qint64 value)
{
    assign(Pref::dayEndHour.key, m_dayEndHour, value, &SettingsStore::dayEndHourChanged);
}

void SettingsStore::setShowExternalEvents(bool value)
{
    assign(Pref::showExternalEvents.key, m_showExternalEvents, value, &SettingsStore::showExternalEventsChanged);
}

// Fractions are compared exactly, so a step from 0.42 to 0.4200001 is a change, with a write and a
// signal of its own.
void SettingsStore::setMonthAgendaFraction(double value)
{
    assign(Pref::monthAgendaFraction.key, m_monthAgendaFraction, value, &SettingsStore::monthAgendaFractionChanged);
}

void SettingsStore::setFocusMinutes(qint64 value)
{
    assign(Pref::focusMinutes.key, m_focusMinutes, value, &SettingsStore::focusMinutesChanged);
}

void SettingsStore::setShortBreakMinutes(qint64 value)
{
    assign(Pref::shortBreakMinutes.key, m_shortBreakMinutes, value, &SettingsStore::shortBreakMinutesChanged);
}

void SettingsStore::setLongBreakMinutes(qint64 value)
{
    assign(Pref::longBreakMinutes.key, m_longBreakMinutes, value, &SettingsStore::longBreakMinutesChanged);
}

void SettingsStore::setLongBreakEvery(qint64 value)
{
    assign(Pref::longBreakEvery.key, m_longBreakEvery, value, &SettingsStore::longBreakEveryChanged);
}

void SettingsStore::setAutoStartNext(bool value)
{
    assign(Pref::autoStartNext.key, m_autoStartNext, value, &SettingsStore::autoStartNextChanged);
}

void SettingsStore::setCompletionSound(bool value)
{
    assign(Pref::completionSound.key, m_completionSound, value, &SettingsStore::completionSoundChanged);
}

void SettingsStore::setAmbientSound(const QString &value)
{
    assign(Pref::ambientSound.key, m_ambientSound, value, &SettingsStore::ambientSoundChanged);
}

void SettingsStore::setAmbientVolume(double value)
{
    assign(Pref::ambientVolume.key, m_ambientVolume, value, &SettingsStore::ambientVolumeChanged);
}

void SettingsStore::setPauseGraceSeconds(qint64 value)
{
    assign(Pref::pauseGraceSeconds.key, m_pauseGraceSeconds, value, &SettingsStore::pauseGraceSecondsChanged);
}

void SettingsStore::setShowMenuBarTimer(bool value)
{
    assign(Pref::showMenuBarTimer.key, m_showMenuBarTimer, value, &SettingsStore::showMenuBarTimerChanged);
}

void SettingsStore::setShareNewItemsByDefault(bool value)
{
    assign(Pref::shareNewItemsByDefault.key, m_shareNewItemsByDefault, value,
           &SettingsStore::shareNewItemsByDefaultChanged);
}

void SettingsStore::setShareCompletedHistory(bool value)
{
    assign(Pref::shareCompletedHistory.key, m_shareCompletedHistory, value,
           &SettingsStore::shareCompletedHistoryChanged);
}

void SettingsStore::setShareHabits(bool value)
{
    assign(Pref::shareHabits.key, m_shareHabits, value, &SettingsStore::shareHabitsChanged);
}

void SettingsStore::setShareFocusStats(bool value)
{
    assign(Pref::shareFocusStats.key, m_shareFocusStats, value, &SettingsStore::shareFocusStatsChanged);
}

// Also called by the migration inside the constructor, where nobody can be connected yet, so that
// signal goes unheard. The switch that turns sync on is a separate preference and stays as it was.
void SettingsStore::setSyncBackend(const QString &value)
{
    assign(Pref::syncBackend.key, m_syncBackend, value, &SettingsStore::syncBackendChanged);
}

void SettingsStore::setSyncEnabled(bool value)
{
    assign(Pref::syncEnabled.key, m_syncEnabled, value, &SettingsStore::syncEnabledChanged);
}

// Address and key are two preferences with two signals. When both are replaced, the first signal
// arrives while the other still has its old value.
void SettingsStore::setSupabaseURL(const QString &value)
{
    assign(Pref::supabaseURL.key, m_supabaseURL, value, &SettingsStore::supabaseURLChanged);
}

void SettingsStore::setSupabaseKey(const QString &value)
{
    assign(Pref::supabaseKey.key, m_supabaseKey, value, &SettingsStore::supabaseKeyChanged);
}

// A text that names no mode gives Custom. The lookup adds no entry to the map, so asking about a
// view stores nothing.
TaskSortMode SettingsStore::sortMode(const QString &viewKey) const
{
    return TaskSortModes::fromString(m_sortModes.value(viewKey)).value_or(TaskSortMode::Custom);
}

// The mode is kept as text, so toString and TaskSortModes::fromString must agree; a mode whose
// text is not recognised would read back as Custom.
void SettingsStore::setSortMode(TaskSortMode mode, const QString &viewKey)
{
    setViewChoice(Pref::sortModes, m_sortModes, viewKey, toString(mode), &SettingsStore::sortModesChanged);
}

// Works like sortMode on its own map, so a view's grouping and sorting are independent; the
// default is None.
TaskGroupMode SettingsStore::groupMode(const QString &viewKey) const
{
    return TaskGroupModes::fromString(m_groupModes.value(viewKey)).value_or(TaskGroupMode::None);
}

void SettingsStore::setGroupMode(TaskGroupMode mode, const QString &viewKey)
{
    setViewChoice(Pref::groupModes, m_groupModes, viewKey, toString(mode), &SettingsStore::groupModesChanged);
}

// The default here is List, again chosen on lookup, so changing it affects every view without a
// recognised choice.
TaskViewLayout SettingsStore::viewLayout(const QString &viewKey) const
{
    return TaskViewLayouts::fromString(m_viewLayouts.value(viewKey)).value_or(TaskViewLayout::List);
}

void SettingsStore::setViewLayout(TaskViewLayout layout, const QString &viewKey)
{
    setViewChoice(Pref::viewLayouts, m_viewLayouts, viewKey, toString(layout), &SettingsStore::viewLayoutsChanged);
}

// Unlike the other preferences, a view choice notifies on every call, repeated ones included:
// the task list re-applies its modes whenever it is told, and that is cheap.
void SettingsStore::setViewChoice(QStringView mapKey, TextMap &map, const QString &viewKey, const QString &choice,
                                  void (SettingsStore::*changed)())
{
    // Replaces the view's earlier choice, if there is one, and leaves the other views alone.
    map.insert(viewKey, choice);
    // The whole map sits under one key and is written from memory. A choice that reached the
    // defaults by another way is overwritten here unless reload has fetched it first.
    m_defaults.setValue(mapKey.toString(), storedForm(map));
    Q_EMIT std::invoke(changed, this);
}

std::optional<QByteArray> SettingsStore::inFlightFocusSession() const
{
    const std::optional<QVariant> stored = m_defaults.value(inFlightFocusSessionKey);
    // Keeps "nothing stored" apart from "stored but empty": the first gives nullopt, the second an
    // empty array. A stored value that can't be turned into bytes also comes back as an empty
    // array.
    return stored ? std::optional(stored->toByteArray()) : std::nullopt;
}

// Replaces the previous record, so at most one session is kept at a time.
void SettingsStore::setInFlightFocusSession(const QByteArray &record)
{
    m_defaults.setValue(inFlightFocusSessionKey, record);
}

// Removing is the way back to nullopt; storing an empty record would still count as a session on
// the next read.
void SettingsStore::removeInFlightFocusSession()
{
    m_defaults.remove(inFlightFocusSessionKey);
}

QStringList SettingsStore::calendarSources() const
{
    // With nothing stored, the empty QVariant becomes an empty list, so a caller can't tell
    // sources never set from sources all removed.
    return m_defaults.value(calendarSourcesKey.toString()).value_or(QVariant()).toStringList();
}

// Replaces the whole list, so callers pass every path to keep and not just a new one. Order and
// duplicates are stored as given.
void SettingsStore::setCalendarSources(const QStringList &paths)
{
    // The preferences keep arrays as lists of values.
    m_defaults.setValue(calendarSourcesKey.toString(), QVariant(paths).toList());
}
