#pragma once

#include "app/detail/tasksection.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ModelChanges;
class Tag;
Q_MOC_INCLUDE("core/models/tag.h")
Q_MOC_INCLUDE("core/models/taskitem.h")

// The shown task's tags: its capsules with their remove cross, and the popover that attaches,
// detaches and creates tags. Tags are listed by name.
class TagsController : public TaskSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the task detail controller")
    /// MenuChoice entries of the popover, by name, current for the task's tags; the value is the tag.
    Q_PROPERTY(QVariantList tagChoices READ tagChoices NOTIFY tagChoicesChanged)

public:
    explicit TagsController(ModelContext &context, QObject *parent = nullptr);

    // Every tag, ascending by name.
    [[nodiscard]] QList<Tag *> allTags() const;
    [[nodiscard]] QVariantList tagChoices() const;

    [[nodiscard]] Q_INVOKABLE bool isMember(Tag *tag) const;
    [[nodiscard]] Q_INVOKABLE static bool canCreate(const QString &name);
    [[nodiscard]] Q_INVOKABLE static QColor colorOf(Tag *tag);
    // Attaches the tag when the task lacks it, otherwise detaches its first entry.
    Q_INVOKABLE void toggle(Tag *tag);
    // Attaches the tag named so (ignoring case), creating it when none is; false when the trimmed
    // name is empty and nothing changed.
    Q_INVOKABLE bool createTag(const QString &name);
    // The capsule's cross: every entry of the tag goes.
    Q_INVOKABLE void removeTag(Tag *tag);

Q_SIGNALS:
    void tagChoicesChanged();

private:
    void onChangesPublished(const ModelChanges &changes);
};
