#pragma once

#include "app/sidebar/sidebareditordraft.h"
#include "app/sidebar/sidebarmodel.h"
#include "core/services/sidebar/sidebarcountkeeper.h"

#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppState;
class ModelContext;
class PersistentModel;
class Tag;
class ThemeManager;

// The C++ side of the Tasks sidebar: its rows with their counts, the selection, the scope bar,
// the editors' saves, the delete confirmations and the tasks dropped on a list or tag. Rows are
// rebuilt once per turn of the event loop after the store, the selection or the scope changed.
class SidebarController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the sidebar controller")
    Q_PROPERTY(SidebarModel *rows READ rows CONSTANT)
    /// 0 personal, 1 shared, 2 combined.
    Q_PROPERTY(int scopeIndex READ scopeIndex WRITE setScopeIndex NOTIFY scopeChanged)
    Q_PROPERTY(bool showsPartnerHint READ showsPartnerHint NOTIFY rowsRebuilt)
    Q_PROPERTY(QString partnerName READ partnerName NOTIFY rowsRebuilt)
    /// Whether a partner link is active; the Shared segment then shows the partner's dot.
    Q_PROPERTY(bool hasPartner READ hasPartner NOTIFY rowsRebuilt)
    Q_PROPERTY(QColor partnerColor READ partnerColor NOTIFY rowsRebuilt)
    /// MenuChoice entries of the scope segments, in scope order: the value is the scope's index,
    /// the colour the partner's dot (transparent where the segment shows none). They change with
    /// the partner alone, so a rebuild keeps the segments and their focus.
    Q_PROPERTY(QVariantList scopeChoices READ scopeChoices NOTIFY scopeChoicesChanged)
    /// MenuChoice entries of "Move to Folder" and the list editor's folder picker: "None", then
    /// the folders in sidebar order; the value is the folder, null for none.
    Q_PROPERTY(QVariantList folderChoices READ folderChoices NOTIFY rowsRebuilt)
    Q_PROPERTY(QStringList palette READ palette CONSTANT)
    Q_PROPERTY(QStringList listIcons READ listIcons CONSTANT)
    Q_PROPERTY(SidebarEditorDraft *listDraft READ listDraft CONSTANT)
    Q_PROPERTY(SidebarEditorDraft *tagDraft READ tagDraft CONSTANT)
    Q_PROPERTY(bool hasPendingDelete READ hasPendingDelete NOTIFY pendingDeleteChanged)
    Q_PROPERTY(QString pendingDeleteTitle READ pendingDeleteTitle NOTIFY pendingDeleteChanged)
    Q_PROPERTY(QString pendingDeleteMessage READ pendingDeleteMessage NOTIFY pendingDeleteChanged)
    /// The row the arrow keys are on, kept on its entry across rebuilds; -1 until they are used.
    Q_PROPERTY(int currentRow READ currentRow NOTIFY currentRowChanged)

public:
    SidebarController(ModelContext &context, AppState &appState, ThemeManager &theme, QObject *parent = nullptr);

    [[nodiscard]] SidebarModel *rows() { return &m_rows; }
    [[nodiscard]] int scopeIndex() const;
    void setScopeIndex(int index);
    [[nodiscard]] bool showsPartnerHint() const { return m_showsPartnerHint; }
    [[nodiscard]] QString partnerName() const { return m_partnerName; }
    [[nodiscard]] bool hasPartner() const { return m_hasPartner; }
    [[nodiscard]] QColor partnerColor() const { return m_partnerColor; }
    [[nodiscard]] QVariantList scopeChoices() const;
    [[nodiscard]] QVariantList folderChoices() const;
    [[nodiscard]] static QStringList palette();
    // The word a listener hears for a palette colour: "Blue" for "4772FA".
    [[nodiscard]] Q_INVOKABLE static QString colorName(const QString &hex);
    [[nodiscard]] static QStringList listIcons();
    [[nodiscard]] SidebarEditorDraft *listDraft() { return &m_listDraft; }
    [[nodiscard]] SidebarEditorDraft *tagDraft() { return &m_tagDraft; }
    [[nodiscard]] bool hasPendingDelete() const { return !m_pendingDelete.isNull(); }
    [[nodiscard]] QString pendingDeleteTitle() const;
    [[nodiscard]] QString pendingDeleteMessage() const;

    [[nodiscard]] int currentRow() const;

    Q_INVOKABLE void select(int row);
    // Opens the row as a click does: selects a smart list, filter, list or tag, or opens or
    // closes a folder.
    Q_INVOKABLE void activate(int row);
    // Moves the current row by that many rows that can be opened, skipping headers, hints and
    // dividers and stopping at either end; from no current row, any step lands on the selected one.
    Q_INVOKABLE void moveCurrent(int step);
    Q_INVOKABLE void toggleExpanded(QObject *group);
    Q_INVOKABLE void toggleShare(QObject *list);
    Q_INVOKABLE void moveList(QObject *list, QObject *group);
    // The folder "New Folder" made, for the rename sheet to open on.
    Q_INVOKABLE QObject *addGroup();
    Q_INVOKABLE bool renameGroup(QObject *group, const QString &name);
    Q_INVOKABLE [[nodiscard]] bool isValidName(const QString &name) const;
    // Saves the list editor: edits the list, or creates one after every other list.
    Q_INVOKABLE bool saveList(QObject *list, const QString &name, const QString &colorHex, const QString &icon,
                              QObject *group);
    Q_INVOKABLE bool saveTag(QObject *tag, const QString &name, const QString &colorHex);
    // Opens the confirmation for a list, tag or saved filter; folders go at once.
    Q_INVOKABLE void requestDelete(QObject *record);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void openPartnerSettings();
    // Whether the row is a list or tag that dragged tasks may be dropped on.
    Q_INVOKABLE [[nodiscard]] bool acceptsDrop(int row) const;
    // The tasks a drag carries (TaskDragPayload) move into the row's list or take its tag.
    Q_INVOKABLE bool dropTasks(int row, const QString &payload);

    // Builds the rows now instead of on the next turn of the event loop, with the edits made so
    // far in this turn.
    void rebuild();

Q_SIGNALS:
    void scopeChanged();
    void rowsRebuilt();
    void scopeChoicesChanged();
    void pendingDeleteChanged();
    void currentRowChanged();

private:
    void scheduleRebuild();
    void buildRows();
    [[nodiscard]] const SidebarRow *rowAt(int row) const;
    [[nodiscard]] static bool opens(const SidebarRow &row);

    ModelContext &m_context;
    AppState &m_appState;
    ThemeManager &m_theme;
    SidebarModel m_rows;
    SidebarEditorDraft m_listDraft;
    SidebarEditorDraft m_tagDraft;
    SidebarCountKeeper m_counts;
    QTimer m_rebuild;
    bool m_showsPartnerHint = false;
    bool m_hasPartner = false;
    QString m_partnerName;
    QColor m_partnerColor;
    QList<QPointer<QObject>> m_groups;
    // The tags as last fetched and in name order: collating their names is most of a rebuild, so
    // they are sorted again only when they changed.
    QList<Tag *> m_fetchedTags;
    QList<Tag *> m_sortedTags;
    bool m_tagsChanged = true;
    QPointer<PersistentModel> m_pendingDelete;
    QString m_currentKey;
};
