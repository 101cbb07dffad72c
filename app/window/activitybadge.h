#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppState;
class ModelContext;
class SyncEngine;
class UserDefaults;

// The icon rail's badge on the Activity button: shown while someone other than the user wrote
// activity after the feed was last opened. One per window; the moment the feed was last opened
// is the user default "activity.lastSeen", shared by all windows and kept across launches.
class ActivityBadge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ActivityBadge is made with its window")
    Q_PROPERTY(bool hasUnseenPartnerActivity READ hasUnseenPartnerActivity NOTIFY hasUnseenPartnerActivityChanged)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY hasUnseenPartnerActivityChanged)

public:
    static constexpr QStringView lastSeenKey = u"activity.lastSeen";
    // Only the newest events count; enough to find one from someone else.
    static constexpr qsizetype fetchLimit = 50;

    // The first refresh runs on the next turn of the event loop, as the window shows.
    ActivityBadge(ModelContext &context, AppState &appState, SyncEngine &engine, UserDefaults &defaults,
                  QObject *parent = nullptr);

    [[nodiscard]] bool hasUnseenPartnerActivity() const { return m_hasUnseen; }
    [[nodiscard]] QString accessibleLabel() const;
    // The instant the feed was last opened; the reference date when it never was.
    [[nodiscard]] QDateTime lastSeen() const;

    void refresh();

Q_SIGNALS:
    void hasUnseenPartnerActivityChanged();

private:
    void onActivityPresentedChanged();

    QPointer<ModelContext> m_context;
    AppState &m_appState;
    UserDefaults &m_defaults;
    bool m_hasUnseen = false;
};
