/*
 * Holds the program's preferences as typed members that C++ code reads through getters and that
 * Qt's property system can bind to. The inline getters answer straight from those members, so a
 * read costs no lookup in the user defaults. Changes come in through the setters or reload, and
 * the matching signal tells listeners to call the getter again, because the signals carry no
 * value. The sort, group and layout choices are kept apart in text maps, one entry to a view. A
 * new preference needs a property, getter, setter, signal and member that agree with each other.
 */
#pragma once

#include "core/models/taskviewmodes.h"
#include "platform/notifications/notificationdelegate.h"
#include "platform/userdefaults.h"

#include <QMap>
#include <QObject>
#include <QString>

// Every user preference except the appearance ones, each a property backed by one key of the
// user defaults. The keys are read once, at construction; from then on the properties are the
// truth, every assignment is written straight back, and only real changes are signalled.
class SettingsStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasOnboarded READ hasOnboarded WRITE setHasOnboarded NOTIFY hasOnboardedChanged)
    Q_PROPERTY(QString primaryUseCase READ primaryUseCase WRITE setPrimaryUseCase NOTIFY primaryUseCaseChanged)
    Q_PROPERTY(bool tourPending READ tourPending WRITE setTourPending NOTIFY tourPendingChanged)
    Q_PROPERTY(bool habitsEnabled READ habitsEnabled WRITE setHabitsEnabled NOTIFY habitsEnabledChanged)
    Q_PROPERTY(bool matrixEnabled READ matrixEnabled WRITE setMatrixEnabled NOTIFY matrixEnabledChanged)
    Q_PROPERTY(QString startupSection READ startupSection WRITE setStartupSection NOTIFY startupSectionChanged)
    Q_PROPERTY(QString startupSmartList READ startupSmartList WRITE setStartupSmartList NOTIFY startupSmartListChanged)
    Q_PROPERTY(bool quickAddDefaultsToCurrentList READ quickAddDefaultsToCurrentList WRITE
                   setQuickAddDefaultsToCurrentList NOTIFY quickAddDefaultsToCurrentListChanged)
    Q_PROPERTY(bool notificationsEnabled READ notificationsEnabled WRITE setNotificationsEnabled NOTIFY
                   notificationsEnabledChanged)
    Q_PROPERTY(bool notificationSound READ notificationSound WRITE setNotificationSound NOTIFY notificationSoundChanged)
    Q_PROPERTY(double defaultReminderOffset READ defaultReminderOffset WRITE setDefaultReminderOffset NOTIFY
                   defaultReminderOffsetChanged)
    Q_PROPERTY(qint64 overdueDigestMinutes READ overdueDigestMinutes WRITE setOverdueDigestMinutes NOTIFY
                   overdueDigestMinutesChanged)
    Q_PROPERTY(qint64 overdueFollowUpHours READ overdueFollowUpHours WRITE setOverdueFollowUpHours NOTIFY
                   overdueFollowUpHoursChanged)
    Q_PROPERTY(bool notifyPartnerActivity READ notifyPartnerActivity WRITE setNotifyPartnerActivity NOTIFY
                   notifyPartnerActivityChanged)
    Q_PROPERTY(bool habitRemindersEnabled READ habitRemindersEnabled WRITE setHabitRemindersEnabled NOTIFY
                   habitRemindersEnabledChanged)
    Q_PROPERTY(qint64 firstWeekday READ firstWeekday WRITE setFirstWeekday NOTIFY firstWeekdayChanged)
    Q_PROPERTY(bool showWeekNumbers READ showWeekNumbers WRITE setShowWeekNumbers NOTIFY showWeekNumbersChanged)
    Q_PROPERTY(bool showTasksOnCalendar READ showTasksOnCalendar WRITE setShowTasksOnCalendar NOTIFY
                   showTasksOnCalendarChanged)
    Q_PROPERTY(bool showCompletedOnCalendar READ showCompletedOnCalendar WRITE setShowCompletedOnCalendar NOTIFY
                   showCompletedOnCalendarChanged)
    Q_PROPERTY(qint64 dayStartHour READ dayStartHour WRITE setDayStartHour NOTIFY dayStartHourChanged)
    Q_PROPERTY(qint64 dayEndHour READ dayEndHour WRITE setDayEndHour NOTIFY dayEndHourChanged)
    Q_PROPERTY(
        bool showExternalEvents READ showExternalEvents WRITE setShowExternalEvents NOTIFY showExternalEventsChanged)
    Q_PROPERTY(double monthAgendaFraction READ monthAgendaFraction WRITE setMonthAgendaFraction NOTIFY
                   monthAgendaFractionChanged)
    Q_PROPERTY(qint64 focusMinutes READ focusMinutes WRITE setFocusMinutes NOTIFY focusMinutesChanged)
    Q_PROPERTY(
        qint64 shortBreakMinutes READ shortBreakMinutes WRITE setShortBreakMinutes NOTIFY shortBreakMinutesChanged)
    Q_PROPERTY(qint64 longBreakMinutes READ longBreakMinutes WRITE setLongBreakMinutes NOTIFY longBreakMinutesChanged)
    Q_PROPERTY(qint64 longBreakEvery READ longBreakEvery WRITE setLongBreakEvery NOTIFY longBreakEveryChanged)
    Q_PROPERTY(bool autoStartNext READ autoStartNext WRITE setAutoStartNext NOTIFY autoStartNextChanged)
    Q_PROPERTY(bool completionSound READ completionSound WRITE setCompletionSound NOTIFY completionSoundChanged)
    Q_PROPERTY(QString ambientSound READ ambientSound WRITE setAmbientSound NOTIFY ambientSoundChanged)
    Q_PROPERTY(double ambientVolume READ ambientVolume WRITE setAmbientVolume NOTIFY ambientVolumeChanged)
    Q_PROPERTY(
        qint64 pauseGraceSeconds READ pauseGraceSeconds WRITE setPauseGraceSeconds NOTIFY pauseGraceSecondsChanged)
    Q_PROPERTY(bool showMenuBarTimer READ showMenuBarTimer WRITE setShowMenuBarTimer NOTIFY showMenuBarTimerChanged)
    Q_PROPERTY(bool shareNewItemsByDefault READ shareNewItemsByDefault WRITE setShareNewItemsByDefault NOTIFY
                   shareNewItemsByDefaultChanged)
    Q_PROPERTY(bool shareCompletedHistory READ shareCompletedHistory WRITE setShareCompletedHistory NOTIFY
                   shareCompletedHistoryChanged)
    Q_PROPERTY(bool shareHabits READ shareHabits WRITE setShareHabits NOTIFY shareHabitsChanged)
    Q_PROPERTY(bool shareFocusStats READ shareFocusStats WRITE setShareFocusStats NOTIFY shareFocusStatsChanged)
    Q_PROPERTY(QString syncBackend READ syncBackend WRITE setSyncBackend NOTIFY syncBackendChanged)
    Q_PROPERTY(bool syncEnabled READ syncEnabled WRITE setSyncEnabled NOTIFY syncEnabledChanged)
    Q_PROPERTY(QString supabaseURL READ supabaseURL WRITE setSupabaseURL NOTIFY supabaseURLChanged)
    Q_PROPERTY(QString supabaseKey READ supabaseKey WRITE setSupabaseKey NOTIFY supabaseKeyChanged)

public:
    // Reads every key and migrates the sync method; the defaults must outlive the store.
    explicit SettingsStore(UserDefaults &defaults, QObject *parent = nullptr);

    // Reads every key again, as at start, after the user defaults were emptied or replaced; each
    // preference that differs is set, which writes its key and signals the change.
    void reload();

    // The text getters return a reference to the member, which a later set or reload changes under
    // the caller, so whoever needs the old value has to copy it first. Flags and numbers come back
    // as copies.
    [[nodiscard]] bool hasOnboarded() const { return m_hasOnboarded; }
    [[nodiscard]] const QString &primaryUseCase() const { return m_primaryUseCase; }
    [[nodiscard]] bool tourPending() const { return m_tourPending; }
    [[nodiscard]] bool habitsEnabled() const { return m_habitsEnabled; }
    [[nodiscard]] bool matrixEnabled() const { return m_matrixEnabled; }
    // Held as text and not as an enum, so the compiler catches no misspelt value; the same goes
    // for the smart list, the ambient sound and the sync method.
    [[nodiscard]] const QString &startupSection() const { return m_startupSection; }
    [[nodiscard]] const QString &startupSmartList() const { return m_startupSmartList; }
    [[nodiscard]] bool quickAddDefaultsToCurrentList() const { return m_quickAddDefaultsToCurrentList; }
    [[nodiscard]] bool notificationsEnabled() const { return m_notificationsEnabled; }
    // Reads as stored even while notifications are off; only notificationPresentation combines the
    // two flags.
    [[nodiscard]] bool notificationSound() const { return m_notificationSound; }
    // How a notice shows by the two preferences above: not at all while notifications are off.
    [[nodiscard]] NotificationPresentation notificationPresentation() const
    {
        // The braces fill the result by position, and as both values are bool, a swap would
        // compile unnoticed. The result is built afresh on each call, so a caller that keeps it
        // has to ask again after notificationsEnabledChanged or notificationSoundChanged.
        return { m_notificationsEnabled, m_notificationSound };
    }
    [[nodiscard]] double defaultReminderOffset() const { return m_defaultReminderOffset; }
    [[nodiscard]] qint64 overdueDigestMinutes() const { return m_overdueDigestMinutes; }
    [[nodiscard]] qint64 overdueFollowUpHours() const { return m_overdueFollowUpHours; }
    [[nodiscard]] bool notifyPartnerActivity() const { return m_notifyPartnerActivity; }
    [[nodiscard]] bool habitRemindersEnabled() const { return m_habitRemindersEnabled; }
    [[nodiscard]] qint64 firstWeekday() const { return m_firstWeekday; }
    [[nodiscard]] bool showWeekNumbers() const { return m_showWeekNumbers; }
    [[nodiscard]] bool showTasksOnCalendar() const { return m_showTasksOnCalendar; }
    [[nodiscard]] bool showCompletedOnCalendar() const { return m_showCompletedOnCalendar; }
    [[nodiscard]] qint64 dayStartHour() const { return m_dayStartHour; }
    [[nodiscard]] qint64 dayEndHour() const { return m_dayEndHour; }
    [[nodiscard]] bool showExternalEvents() const { return m_showExternalEvents; }
    [[nodiscard]] double monthAgendaFraction() const { return m_monthAgendaFraction; }
    [[nodiscard]] qint64 focusMinutes() const { return m_focusMinutes; }
    [[nodiscard]] qint64 shortBreakMinutes() const { return m_shortBreakMinutes; }
    [[nodiscard]] qint64 longBreakMinutes() const { return m_longBreakMinutes; }
    [[nodiscard]] qint64 longBreakEvery() const { return m_longBreakEvery; }
    [[nodiscard]] bool autoStartNext() const { return m_autoStartNext; }
    [[nodiscard]] bool completionSound() const { return m_completionSound; }
    [[nodiscard]] const QString &ambientSound() const { return m_ambientSound; }
    [[nodiscard]] double ambientVolume() const { return m_ambientVolume; }
    [[nodiscard]] qint64 pauseGraceSeconds() const { return m_pauseGraceSeconds; }
    [[nodiscard]] bool showMenuBarTimer() const { return m_showMenuBarTimer; }
    [[nodiscard]] bool shareNewItemsByDefault() const { return m_shareNewItemsByDefault; }
    [[nodiscard]] bool shareCompletedHistory() const { return m_shareCompletedHistory; }
    [[nodiscard]] bool shareHabits() const { return m_shareHabits; }
    [[nodiscard]] bool shareFocusStats() const { return m_shareFocusStats; }
    // SyncMethodMigration compares this text exactly: only the spelling supabase, in lower case,
    // is considered for a move, and other text passes through as it is.
    [[nodiscard]] const QString &syncBackend() const { return m_syncBackend; }
    [[nodiscard]] bool syncEnabled() const { return m_syncEnabled; }
    // The user's own project, apart from the built-in one below. For a stored method of supabase,
    // an address here that is not blank and differs from the built-in one makes the migration
    // choose custom.
    [[nodiscard]] const QString &supabaseURL() const { return m_supabaseURL; }
    [[nodiscard]] const QString &supabaseKey() const { return m_supabaseKey; }
    // The project the Supabase methods use unless the user's own is set; read once at start.
    [[nodiscard]] const QString &builtInProjectURL() const { return m_builtInProjectURL; }
    // Goes with builtInProjectURL: a key belongs to one project, so the two have to be replaced
    // together.
    [[nodiscard]] const QString &builtInPublishableKey() const { return m_builtInPublishableKey; }
    // The REST service's base address; read once at start.
    [[nodiscard]] const QString &builtInServiceURL() const { return m_builtInServiceURL; }

    // The setters are plain member functions, neither slots nor invokable, so QML reaches them by
    // assigning to the property. A slot may set the same preference again: as only real changes
    // are signalled, the round ends once the value settles.
    void setHasOnboarded(bool value);
    void setPrimaryUseCase(const QString &value);
    void setTourPending(bool value);
    void setHabitsEnabled(bool value);
    void setMatrixEnabled(bool value);
    void setStartupSection(const QString &value);
    void setStartupSmartList(const QString &value);
    void setQuickAddDefaultsToCurrentList(bool value);
    void setNotificationsEnabled(bool value);
    void setNotificationSound(bool value);
    void setDefaultReminderOffset(double value);
    void setOverdueDigestMinutes(qint64 value);
    void setOverdueFollowUpHours(qint64 value);
    void setNotifyPartnerActivity(bool value);
    void setHabitRemindersEnabled(bool value);
    void setFirstWeekday(qint64 value);
    void setShowWeekNumbers(bool value);
    void setShowTasksOnCalendar(bool value);
    void setShowCompletedOnCalendar(bool value);
    // Start and end are separate properties with separate signals, so code that moves both can let
    // a listener see the new start with the old end. Going from 8 and 12 to 14 and 18, start
    // first, can show 14 with 12 in between, and a listener has to bear that.
    void setDayStartHour(qint64 value);
    void setDayEndHour(qint64 value);
    void setShowExternalEvents(bool value);
    void setMonthAgendaFraction(double value);
    void setFocusMinutes(qint64 value);
    void setShortBreakMinutes(qint64 value);
    void setLongBreakMinutes(qint64 value);
    void setLongBreakEvery(qint64 value);
    void setAutoStartNext(bool value);
    void setCompletionSound(bool value);
    void setAmbientSound(const QString &value);
    void setAmbientVolume(double value);
    void setPauseGraceSeconds(qint64 value);
    void setShowMenuBarTimer(bool value);
    void setShareNewItemsByDefault(bool value);
    void setShareCompletedHistory(bool value);
    void setShareHabits(bool value);
    void setShareFocusStats(bool value);
    void setSyncBackend(const QString &value);
    void setSyncEnabled(bool value);
    // Address and key are set one at a time, so a listener that connects on either signal can meet
    // the new address with the old key and has to allow for that pair.
    void setSupabaseURL(const QString &value);
    void setSupabaseKey(const QString &value);

    // The per-view choices, keyed by a sidebar item's id; a missing or unknown entry reads as
    // custom, none and list. A change rewrites the whole map under its key.
    [[nodiscard]] TaskSortMode sortMode(const QString &viewKey) const;
    // The choice comes first and the view second. A property getter takes no argument, so the
    // per-view choices cannot be properties like the rest and need these pairs of functions
    // instead.
    void setSortMode(TaskSortMode mode, const QString &viewKey);
    [[nodiscard]] TaskGroupMode groupMode(const QString &viewKey) const;
    void setGroupMode(TaskGroupMode mode, const QString &viewKey);
    [[nodiscard]] TaskViewLayout viewLayout(const QString &viewKey) const;
    // A view's three choices are entries in three separate maps, so a fourth kind of choice has to
    // bring its own map, key and signal.
    void setViewLayout(TaskViewLayout layout, const QString &viewKey);

    // The iCalendar folders and files the user picked as this computer's calendars.
    [[nodiscard]] QStringList calendarSources() const;
    // Takes the full list: to add one path, read calendarSources, append to it and set the result.
    // No signal of this class goes with the list, so code that shows the calendars has to be told
    // of a change in another way.
    void setCalendarSources(const QStringList &paths);

    // The user defaults key of the focus session under way.
    static inline const QString inFlightFocusSessionKey = QStringLiteral("focus.inflight");
    // The focus session under way as its stored record, kept so that a quit or a crash loses no
    // focus time; none when no session is kept.
    [[nodiscard]] std::optional<QByteArray> inFlightFocusSession() const;
    // The record goes in and comes out as bytes, so encoding and decoding are the caller's part.
    // End a session with removeInFlightFocusSession and not with an empty record, since an empty
    // byte array and an empty optional are different answers to a reader.
    void setInFlightFocusSession(const QByteArray &record);
    void removeInFlightFocusSession();

Q_SIGNALS:
    // The signals have no parameter, so a slot learns the new value from the getter. The member
    // must therefore already hold it when the signal goes out, or listeners would read the old
    // one.
    void hasOnboardedChanged();
    void primaryUseCaseChanged();
    void tourPendingChanged();
    void habitsEnabledChanged();
    void matrixEnabledChanged();
    void startupSectionChanged();
    void startupSmartListChanged();
    void quickAddDefaultsToCurrentListChanged();
    void notificationsEnabledChanged();
    void notificationSoundChanged();
    void defaultReminderOffsetChanged();
    void overdueDigestMinutesChanged();
    void overdueFollowUpHoursChanged();
    void notifyPartnerActivityChanged();
    void habitRemindersEnabledChanged();
    void firstWeekdayChanged();
    void showWeekNumbersChanged();
    void showTasksOnCalendarChanged();
    void showCompletedOnCalendarChanged();
    void dayStartHourChanged();
    void dayEndHourChanged();
    void showExternalEventsChanged();
    void monthAgendaFractionChanged();
    void focusMinutesChanged();
    void shortBreakMinutesChanged();
    void longBreakMinutesChanged();
    void longBreakEveryChanged();
    void autoStartNextChanged();
    void completionSoundChanged();
    void ambientSoundChanged();
    void ambientVolumeChanged();
    void pauseGraceSecondsChanged();
    void showMenuBarTimerChanged();
    void shareNewItemsByDefaultChanged();
    void shareCompletedHistoryChanged();
    void shareHabitsChanged();
    void shareFocusStatsChanged();
    void syncBackendChanged();
    void syncEnabledChanged();
    void supabaseURLChanged();
    void supabaseKeyChanged();
    // These three belong to no property, so a binding does not follow them by itself and a
    // listener has to connect. They do not name the view either: when one view's sorting changes,
    // the others are told too and find their own choice as it was.
    void sortModesChanged();
    void groupModesChanged();
    void viewLayoutsChanged();

private:
    using TextMap = QMap<QString, QString>;

    // SyncMethodMigration::migrated holds the rule and needs the stored method, both project
    // addresses and whether the move was made before. That last fact has to survive from run to
    // run: without it, a user with no project address who picks supabase again would be moved to
    // azure at the next start.
    void migrateSyncBackend();
    // One routine can serve all the per-view maps because the map, its key and its signal come in
    // as arguments. They have to belong together, as the compiler cannot tell m_sortModes from
    // m_groupModes. The choice arrives as text, so an enum is turned into its stored form before
    // the call.
    void setViewChoice(QStringView mapKey, TextMap &map, const QString &viewKey, const QString &choice,
                       void (SettingsStore::*changed)());
    // T is deduced from both member and value, so the two need exactly the same type: for
    // m_focusMinutes a bare 25 is an int and does not compile, while qint64(25) does. The key is
    // only viewed, not owned, and has to stay alive through the call.
    template<typename T> void assign(QStringView key, T &member, const T &value, void (SettingsStore::*changed)());

    // Members are initialised in the order they are declared, so this reference stands first for
    // the initialisers below to read through it. It cannot be pointed at other defaults later.
    UserDefaults &m_defaults;
    // The flags and numbers have no default value here, so the constructor has to set each of them
    // before it is read; a forgotten one would hold an indeterminate value, while a forgotten text
    // would merely be empty.
    bool m_hasOnboarded;
    QString m_primaryUseCase;
    bool m_tourPending;
    bool m_habitsEnabled;
    bool m_matrixEnabled;
    QString m_startupSection;
    QString m_startupSmartList;
    bool m_quickAddDefaultsToCurrentList;
    bool m_notificationsEnabled;
    bool m_notificationSound;
    double m_defaultReminderOffset;
    qint64 m_overdueDigestMinutes;
    qint64 m_overdueFollowUpHours;
    bool m_notifyPartnerActivity;
    bool m_habitRemindersEnabled;
    qint64 m_firstWeekday;
    bool m_showWeekNumbers;
    bool m_showTasksOnCalendar;
    bool m_showCompletedOnCalendar;
    qint64 m_dayStartHour;
    qint64 m_dayEndHour;
    bool m_showExternalEvents;
    double m_monthAgendaFraction;
    qint64 m_focusMinutes;
    qint64 m_shortBreakMinutes;
    qint64 m_longBreakMinutes;
    qint64 m_longBreakEvery;
    bool m_autoStartNext;
    bool m_completionSound;
    QString m_ambientSound;
    double m_ambientVolume;
    qint64 m_pauseGraceSeconds;
    bool m_showMenuBarTimer;
    bool m_shareNewItemsByDefault;
    bool m_shareCompletedHistory;
    bool m_shareHabits;
    bool m_shareFocusStats;
    QString m_syncBackend;
    bool m_syncEnabled;
    QString m_supabaseURL;
    QString m_supabaseKey;
    // Initialised after m_syncBackend and m_supabaseURL, so the initialisers of those two cannot
    // use it. The migration weighs all three and can run only once they are filled.
    QString m_builtInProjectURL;
    QString m_builtInPublishableKey;
    QString m_builtInServiceURL;
    // View key to the choice's text. As text and not as an enum, an entry with an unknown choice
    // can stay in the map; the fallback is applied when it is read.
    TextMap m_sortModes;
    TextMap m_groupModes;
    TextMap m_viewLayouts;
};
