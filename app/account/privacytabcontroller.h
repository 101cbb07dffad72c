#pragma once

#include "app/account/partnercardsmodel.h"
#include "app/models/livequerymodel.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ModelContext;
class PersistentModel;
class SettingsStore;
class SyncEngine;
class TaskList;

// The Privacy & Sharing tab: everyone the user shares with, what others can see, and the items
// shared now. Each new list of pairs from the server is reconciled into the local links while
// the tab is shown.
class PrivacyTabController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    /// Invitations and partners, each row with its "kind" and its "card" controller.
    Q_PROPERTY(PartnerCardsModel *partners READ partners CONSTANT)
    Q_PROPERTY(bool hasConnections READ hasConnections NOTIFY changed)
    Q_PROPERTY(QString partnerFooter READ partnerFooter NOTIFY changed)
    /// The four summary lines as MenuChoices: label the line, isCurrent whether it is visible.
    Q_PROPERTY(QVariantList visibilityLines READ visibilityLines NOTIFY changed)
    Q_PROPERTY(QString currentlySharingText READ currentlySharingText NOTIFY changed)
    /// Shared lists then shared top-level tasks, with the roles title, subtitle, symbol and
    /// dividerBefore.
    Q_PROPERTY(LiveQueryModel *sharedItems READ sharedItems CONSTANT)
    Q_PROPERTY(bool showsSharedItems READ showsSharedItems NOTIFY changed)

public:
    explicit PrivacyTabController(QObject *parent = nullptr);
    PrivacyTabController(SyncEngine &engine, SettingsStore &settings, ModelContext &context, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] PartnerCardsModel *partners() { return &m_partners; }
    [[nodiscard]] bool hasConnections() const;
    [[nodiscard]] QString partnerFooter() const;
    [[nodiscard]] QVariantList visibilityLines() const;
    [[nodiscard]] QString currentlySharingText() const;
    [[nodiscard]] LiveQueryModel *sharedItems() { return &m_sharedItems; }
    [[nodiscard]] bool showsSharedItems() const { return m_sharedItems.count() > 0; }

    // The tab appeared: fetch the pairs from the server now, past the engine's throttle.
    Q_INVOKABLE void refreshPartners();
    // Stops sharing a list or a task of the shared items.
    Q_INVOKABLE void unshare(QObject *record);
    // What is shared with partners by default, stored as the tab changes it.
    Q_INVOKABLE void setShareNewItemsByDefault(bool value);
    Q_INVOKABLE void setShareCompletedHistory(bool value);
    Q_INVOKABLE void setShareHabits(bool value);
    Q_INVOKABLE void setShareFocusStats(bool value);
    void unshareList(TaskList &list);

Q_SIGNALS:
    void changed();

private:
    void attach(SyncEngine &engine, SettingsStore &settings, ModelContext &context);
    void onPartnersChanged();
    void rebuildCards();
    void rebuildSharedItems();

    SyncEngine *m_engine = nullptr;
    SettingsStore *m_settings = nullptr;
    ModelContext *m_context = nullptr;
    PartnerCardsModel m_partners { this };
    LiveQueryModel m_sharedItems { this };
};
