#pragma once

#include <QString>
#include <functional>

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
//
// It ends in the state before or the state after: a marker file is written first; it records the
// store's part (the erase and the new Inbox) and the preferences' part as each reaches the disk,
// and goes once both have. A reset that a kill or a write that failed cut short is finished at the
// next launch (resumeIfPending): only the part not yet on disk runs again, so an erase that reached
// the store never takes what the user added after it.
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
    // The marker file of a reset under way.
    QString markerPath;
};

struct Outcome {
    enum class State {
        Done, // everything reached the disk
        NotStarted, // the marker could not be written: nothing was changed
        Unsaved, // reset here, but not all of it on disk yet: kept, retried, and resumed at the next launch
    };
    State state = State::Done;
    QString error; // why, when not done
};

// `whenSaved` runs once an Unsaved reset has reached the disk through the retries.
Outcome run(const Services &services, std::function<void()> whenSaved = {});
// Finishes what a reset cut short left undone; does nothing without its marker.
void resumeIfPending(const Services &services);
} // namespace DeleteEverything
