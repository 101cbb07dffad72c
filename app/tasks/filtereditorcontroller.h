#pragma once

#include "core/services/sidebar/savedfilterdraft.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class AppState;
class ModelChanges;
class ModelContext;
class SavedFilter;
class ThemeManager;

// The sheet in which a saved filter is made or edited: its draft, the choices it offers, the
// captions and pills of its sections, and the save that writes the draft back.
class FilterEditorController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The filter editor is made by the application")
    Q_PROPERTY(bool isNew READ isNew NOTIFY draftChanged)
    Q_PROPERTY(QString title READ title NOTIFY draftChanged)
    Q_PROPERTY(QString saveTitle READ saveTitle NOTIFY draftChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY draftChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY draftChanged)
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY draftChanged)
    Q_PROPERTY(QString colorHex READ colorHex WRITE setColorHex NOTIFY draftChanged)
    Q_PROPERTY(QColor color READ color NOTIFY draftChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY draftChanged)
    Q_PROPERTY(QString dateScope READ dateScope WRITE setDateScope NOTIFY draftChanged)
    /// The position of the date scope in dateScopes, -1 for a value the sheet doesn't offer.
    Q_PROPERTY(int dateScopeIndex READ dateScopeIndex NOTIFY draftChanged)
    Q_PROPERTY(QString sharing READ sharing WRITE setSharing NOTIFY draftChanged)
    Q_PROPERTY(bool includeCompleted READ includeCompleted WRITE setIncludeCompleted NOTIFY draftChanged)
    Q_PROPERTY(QStringList icons READ icons CONSTANT)
    /// MenuChoice entries: the palette's colours (the value is the hex), current for the draft's.
    Q_PROPERTY(QVariantList colors READ colors NOTIFY draftChanged)
    /// MenuChoice entries whose value is the stored scope, current for the draft's.
    Q_PROPERTY(QVariantList dateScopes READ dateScopes NOTIFY draftChanged)
    Q_PROPERTY(QVariantList sharingScopes READ sharingScopes NOTIFY draftChanged)
    Q_PROPERTY(QString listsCaption READ listsCaption NOTIFY draftChanged)
    Q_PROPERTY(QString tagsCaption READ tagsCaption NOTIFY draftChanged)
    Q_PROPERTY(QString prioritiesCaption READ prioritiesCaption NOTIFY draftChanged)
    /// MenuChoice entries, current while on; the value is the list's or tag's id, or the priority.
    Q_PROPERTY(QVariantList listPills READ listPills NOTIFY draftChanged)
    Q_PROPERTY(QVariantList tagPills READ tagPills NOTIFY draftChanged)
    Q_PROPERTY(QVariantList priorityPills READ priorityPills NOTIFY draftChanged)

public:
    FilterEditorController(ModelContext &context, AppState &appState, const ThemeManager &theme,
                           QObject *parent = nullptr);

    // Starts over with the defaults of a new filter, or with a copy of the filter to edit.
    Q_INVOKABLE void startNew();
    Q_INVOKABLE void startEditing(SavedFilter *filter);
    // Writes the draft back; false, changing nothing, while the name is blank or the filter being
    // edited has been deleted meanwhile (it is never made again as a new one).
    Q_INVOKABLE bool save();

    Q_INVOKABLE void toggleList(const QString &listID);
    Q_INVOKABLE void toggleTag(const QString &tagID);
    Q_INVOKABLE void togglePriority(int priority);

    [[nodiscard]] const SavedFilterDraft &draft() const { return m_draft; }
    [[nodiscard]] bool isNew() const { return !m_existingID; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString saveTitle() const;
    [[nodiscard]] bool canSave() const { return m_draft.canSave() && (isNew() || existing()); }
    [[nodiscard]] QString name() const { return m_draft.name; }
    void setName(const QString &name);
    [[nodiscard]] QString icon() const { return m_draft.icon; }
    void setIcon(const QString &icon);
    [[nodiscard]] QString colorHex() const { return m_draft.colorHex; }
    void setColorHex(const QString &colorHex);
    [[nodiscard]] QColor color() const;
    [[nodiscard]] QString text() const { return m_draft.criteria.text; }
    void setText(const QString &text);
    [[nodiscard]] QString dateScope() const { return m_draft.criteria.dateScope; }
    void setDateScope(const QString &scope);
    [[nodiscard]] int dateScopeIndex() const;
    [[nodiscard]] QString sharing() const { return m_draft.criteria.sharing; }
    void setSharing(const QString &sharing);
    [[nodiscard]] bool includeCompleted() const { return m_draft.criteria.includeCompleted; }
    void setIncludeCompleted(bool include);
    [[nodiscard]] static QStringList icons();
    [[nodiscard]] QVariantList colors() const;
    [[nodiscard]] QVariantList dateScopes() const;
    [[nodiscard]] QVariantList sharingScopes() const;
    [[nodiscard]] QString listsCaption() const;
    [[nodiscard]] QString tagsCaption() const;
    [[nodiscard]] QString prioritiesCaption() const;
    [[nodiscard]] QVariantList listPills() const;
    [[nodiscard]] QVariantList tagPills() const;
    [[nodiscard]] QVariantList priorityPills() const;

Q_SIGNALS:
    void draftChanged();

private:
    void onChangesPublished(const ModelChanges &changes);
    void edit(const std::function<void(SavedFilterDraft &)> &change);

    ModelContext &m_context;
    AppState &m_appState;
    const ThemeManager &m_theme;
    [[nodiscard]] SavedFilter *existing() const;

    // The filter being edited, found again by id so that its deletion meanwhile shows.
    std::optional<QUuid> m_existingID;
    SavedFilterDraft m_draft;
};
