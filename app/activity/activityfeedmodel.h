#pragma once

#include "app/models/livequerymodel.h"
#include "platform/timer.h"

#include <QPointer>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ActivityEvent;
class AppState;
class ModelChanges;
class ModelContext;
class ThemeManager;
class UserAccount;

// The activity feed: the newest matching entries (at most 200), newest first, each row carrying
// its day's title as its section, filtered by kind and by author, and opening the task an entry
// names. The list is a moving window over the newest matches, so its rows are computed once per
// change set and handed to the generic model whole. Each opening of the feed starts at All with
// the shared-only switch off.
class ActivityFeedModel : public LiveQueryModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the application")
    Q_PROPERTY(Filter filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(bool partnerOnly READ partnerOnly WRITE setPartnerOnly NOTIFY filterChanged)
    Q_PROPERTY(bool isFilterActive READ isFilterActive NOTIFY filterChanged)
    /// What the empty feed says, with or without a filter.
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY filterChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY filterChanged)
    /// MenuChoice entries of the filter menu, in the order of Filter; the value is the filter.
    Q_PROPERTY(QVariantList filterChoices READ filterChoices CONSTANT)

public:
    enum class Filter { All, Tasks, Lists, Habits, Comments };
    Q_ENUM(Filter)

    enum Role {
        DayTitleRole = FirstCustomRole,
        DisplayTitleRole,
        DetailLineRole,
        IconRole,
        IconColorRole,
        AuthorNameRole,
        AuthorInitialsRole,
        AuthorColorRole,
        HasAuthorRole,
        RelativeTimeRole,
        TimeTooltipRole,
        IsNavigableRole,
        AccessibilityTextRole,
    };
    Q_ENUM(Role)

    static constexpr int maximumEntries = 200;

    ActivityFeedModel(ModelContext &context, AppState &appState, const ThemeManager &theme, TimerSource &timers,
                      QObject *parent = nullptr);

    [[nodiscard]] static QString toString(Filter filter);
    [[nodiscard]] static std::optional<Filter> filterFromString(const QString &raw);
    [[nodiscard]] static bool matches(Filter filter, const ActivityEvent &event);
    // "Today", "Yesterday", "Wednesday, Mar 4" or "Mar 4, 2025".
    [[nodiscard]] static QString dayTitle(const QDateTime &instant);

    [[nodiscard]] Filter filter() const { return m_filter; }
    void setFilter(Filter filter);
    [[nodiscard]] bool partnerOnly() const { return m_partnerOnly; }
    void setPartnerOnly(bool partnerOnly);
    [[nodiscard]] bool isFilterActive() const { return m_filter != Filter::All || m_partnerOnly; }
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyMessage() const;
    [[nodiscard]] QVariantList filterChoices() const;

    // Opens the row's task in the Tasks section and closes the feed; false when the row names no
    // task that exists, so the row can shake.
    Q_INVOKABLE bool navigate(int row);
    Q_INVOKABLE void close();
    Q_INVOKABLE void refreshTimes();

Q_SIGNALS:
    void filterChanged();

private:
    void addFeedRole(Role role, const QByteArray &name, std::function<QVariant(const ActivityEvent &)> value);
    void rebuild();
    void onChangesPublished(const ModelChanges &changes);
    void onPresentedChanged();
    [[nodiscard]] UserAccount *authorOf(const ActivityEvent &event) const;
    // The author's name, "System" for none.
    [[nodiscard]] QString authorNameOf(const ActivityEvent &event) const;
    [[nodiscard]] std::optional<QUuid> meID() const;

    QPointer<ModelContext> m_context;
    AppState &m_appState;
    const ThemeManager &m_theme;
    Filter m_filter = Filter::All;
    bool m_partnerOnly = false;
    std::unique_ptr<Timer> m_clockTimer;
};
