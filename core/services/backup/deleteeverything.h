#pragma once

class CalendarSyncService;
class FocusEngine;
class LocalAccount;
class ModelContext;
class NotificationCenter;
class SettingsStore;
class SyncEngine;
class ThemeManager;
class UserDefaults;
class WidgetSnapshotBuilder;

// "Delete Everything": back to a first launch. What runs is stopped first (the focus timer, the
// calendar passes), every record is erased without a sync change, the sync session ends, every
// pending notification goes, the preferences are dropped and read again, and a fresh Inbox is
// seeded. The backups folder and the demo cloud's files stay.
namespace DeleteEverything {
struct Services {
    ModelContext &context;
    SyncEngine &syncEngine;
    FocusEngine &focusEngine;
    CalendarSyncService &calendarSync;
    NotificationCenter &notifications;
    UserDefaults &defaults;
    SettingsStore &settings;
    ThemeManager &theme;
    LocalAccount &localAccount;
    WidgetSnapshotBuilder &widgets;
};

void run(const Services &services);
} // namespace DeleteEverything
