#pragma once

#include "app/models/livequerymodel.h"
#include "core/models/sidebaritem.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <algorithm>

class AppState;
class TrayNavigation;
class ModelContext;
class SettingsStore;
class TaskIndex;
class TaskItem;
class TaskList;
class ThemeManager;
class UserDefaults;

// The tray panel's tasks tab: the open tasks of the scope it keeps for itself (Today, Next 7
// Days, Inbox, All or a list), split into overdue and today for Today, at most 30 rows, with the
// scope switcher, the count and the "more" line. Ticking a task off takes the road of every
// completion; opening one hands over to the main window.
class TrayTasksController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tray panel's tasks tab is made by the application")
    /// Group headers (only with two groups) and task rows, with the row's colours and texts.
    Q_PROPERTY(LiveQueryModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString scopeTitle READ scopeTitle NOTIFY changed)
    /// MenuChoices of the switcher's fixed scopes, whose value is the scope's id.
    Q_PROPERTY(QVariantList scopeChoices READ scopeChoices CONSTANT)
    /// MenuChoices of the user's lists, after a divider.
    Q_PROPERTY(QVariantList listChoices READ listChoices NOTIFY changed)
    /// Every task of the scope, also those past the 30 rows.
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(int overflow READ overflow NOTIFY changed)
    /// "+15 more in Quorvale".
    Q_PROPERTY(QString overflowText READ overflowText NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)

public:
    static constexpr QStringView scopeKey = u"menubar.tasksScope";
    static constexpr int rowBudget = 30;

    struct Collaborators {
        ModelContext &context;
        AppState &appState;
        SettingsStore &settings;
        ThemeManager &theme;
        UserDefaults &defaults;
        TaskIndex &taskIndex;
    };

    TrayTasksController(const Collaborators &collaborators, TrayNavigation &navigation, QObject *parent = nullptr);

    // The scope a stored id names; Today for anything the tab does not offer.
    [[nodiscard]] static SidebarItem scopeFromId(const QString &id);

    [[nodiscard]] LiveQueryModel *rows() { return &m_rows; }
    [[nodiscard]] SidebarItem selection() const { return m_selection; }
    [[nodiscard]] QString scopeTitle() const { return m_scopeTitle; }
    [[nodiscard]] QVariantList scopeChoices() const;
    [[nodiscard]] QVariantList listChoices() const;
    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] int overflow() const { return std::max(0, m_count - rowBudget); }
    [[nodiscard]] QString overflowText() const;
    [[nodiscard]] QString emptyText() const;

    Q_INVOKABLE void chooseScope(const QString &id);
    Q_INVOKABLE void toggle(TaskItem *task);
    Q_INVOKABLE void open(TaskItem *task);
    Q_INVOKABLE void openScope();
    void setActive(bool active);

Q_SIGNALS:
    void changed();

private:
    void refresh();
    void addRowRoles();
    [[nodiscard]] QList<TaskList *> userLists() const;

    ModelContext &m_context;
    TaskIndex &m_index;
    AppState &m_appState;
    SettingsStore &m_settings;
    ThemeManager &m_theme;
    UserDefaults &m_defaults;
    TrayNavigation &m_navigation;
    LiveQueryModel m_rows;
    QList<TaskItem *> m_allTasks;
    QList<TaskList *> m_lists;
    SidebarItem m_selection = SidebarItem::today();
    QString m_scopeTitle;
    int m_count = 0;
    bool m_active = false;
};
