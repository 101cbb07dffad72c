#pragma once

#include "app/models/livequerymodel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Habit;
class TrayNavigation;
class ModelContext;
class SettingsStore;
class ThemeManager;

// The tray panel's habits tab: the habits due today (at most 8 rows), how many of them are done,
// and the check-in ring of each, which takes the Habits section's own road (saved, logged,
// queued for sync, pushed to the widgets).
class TrayHabitsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tray panel's habits tab is made by the application")
    /// One row per habit shown, with its ring, texts and colour.
    Q_PROPERTY(LiveQueryModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(int total READ total NOTIFY changed)
    /// "2/5".
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
    Q_PROPERTY(QString badgeAccessibleName READ badgeAccessibleName NOTIFY changed)
    Q_PROPERTY(bool allDone READ allDone NOTIFY changed)
    Q_PROPERTY(int hiddenCount READ hiddenCount NOTIFY changed)
    /// "+1 more in Quorvale".
    Q_PROPERTY(QString moreText READ moreText NOTIFY changed)

public:
    static constexpr int rowLimit = 8;

    TrayHabitsController(ModelContext &context, SettingsStore &settings, ThemeManager &theme,
                         TrayNavigation &navigation, QObject *parent = nullptr);

    [[nodiscard]] LiveQueryModel *rows() { return &m_rows; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] int total() const { return m_total; }
    [[nodiscard]] int done() const { return m_done; }
    [[nodiscard]] QString badgeText() const;
    [[nodiscard]] QString badgeAccessibleName() const;
    [[nodiscard]] bool allDone() const { return m_total > 0 && m_done == m_total; }
    [[nodiscard]] int hiddenCount() const { return m_hidden; }
    [[nodiscard]] QString moreText() const;

    // One tap on the ring: one more check-in until the target is met, then the day is cleared.
    Q_INVOKABLE void checkIn(Habit *habit);
    Q_INVOKABLE void openHabits();
    void setActive(bool active);

Q_SIGNALS:
    void changed();

private:
    void refresh();
    void addRowRoles();

    ModelContext &m_context;
    SettingsStore &m_settings;
    TrayNavigation &m_navigation;
    LiveQueryModel m_rows;
    int m_total = 0;
    int m_done = 0;
    int m_hidden = 0;
    bool m_active = false;
};
