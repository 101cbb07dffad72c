#pragma once

#include "app/detail/tasksection.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <optional>

class LiveQueryModel;
class TaskComment;
class UserAccount;
Q_MOC_INCLUDE("app/models/livequerymodel.h")
Q_MOC_INCLUDE("core/models/taskcomment.h")
Q_MOC_INCLUDE("core/models/taskitem.h")

// The comments section: the shown task's comments oldest first with their author and time, and
// writing, editing and deleting the user's own. A comment is the user's own only when the local
// account wrote it here; one that arrived with a partner's change never is, whatever author it
// names.
class CommentsController : public TaskSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the task detail controller")
    /// Rows: object, text, authorName, accessibleName, authorInitials, authorColor, authorSymbol,
    /// hasAuthor, isOwn, relativeTime, timeTooltip. A comment written here while no account was the
    /// user's is theirs to read: "You", with the user's mark.
    Q_PROPERTY(LiveQueryModel *comments READ comments CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    /// The comment in edit, or null.
    Q_PROPERTY(TaskComment *editingComment READ editingComment NOTIFY editingCommentChanged)
    Q_PROPERTY(bool hasMe READ hasMe NOTIFY accountsChanged)
    Q_PROPERTY(QString myInitials READ myInitials NOTIFY accountsChanged)
    /// Invalid without a local account: the view then draws the user in the accent colour.
    Q_PROPERTY(QColor myColor READ myColor NOTIFY accountsChanged)
    /// The symbol that marks the user without a local account (no initials to show); else empty.
    Q_PROPERTY(QString mySymbol READ mySymbol NOTIFY accountsChanged)

public:
    explicit CommentsController(ModelContext &context, QObject *parent = nullptr);
    ~CommentsController() override;

    [[nodiscard]] LiveQueryModel *comments() const { return m_comments.get(); }
    [[nodiscard]] int count() const;
    [[nodiscard]] TaskComment *editingComment() const;
    [[nodiscard]] bool hasMe() const;
    [[nodiscard]] QString myInitials() const;
    [[nodiscard]] QColor myColor() const;
    [[nodiscard]] QString mySymbol() const;

    [[nodiscard]] bool isOwn(const TaskComment &comment) const;
    // Written on this device without an account to name: stored without an author, and not
    // received from a partner.
    [[nodiscard]] static bool isWrittenHere(const TaskComment &comment);
    // The account shown as the comment's author, or none.
    [[nodiscard]] UserAccount *authorOf(const TaskComment &comment) const;

    [[nodiscard]] Q_INVOKABLE static bool canSubmit(const QString &draft);
    // Adds the trimmed draft as a comment; false when it is empty and nothing was written.
    Q_INVOKABLE bool submit(const QString &draft);
    Q_INVOKABLE void beginEdit(TaskComment *comment);
    // Stores the trimmed text unless it is empty; ends the edit either way.
    Q_INVOKABLE void commitEdit(TaskComment *comment, const QString &text);
    Q_INVOKABLE void cancelEdit();
    Q_INVOKABLE void deleteComment(TaskComment *comment);
    // Recomputes the relative time stamps.
    Q_INVOKABLE void refreshTimes();

Q_SIGNALS:
    void countChanged();
    void editingCommentChanged();
    void accountsChanged();

protected:
    void resetViewState() override;

private:
    [[nodiscard]] UserAccount *me() const;
    [[nodiscard]] UserAccount *partnerAccount() const;
    [[nodiscard]] bool canChange(const TaskComment *comment) const;
    void save();
    void setEditing(TaskComment *comment);

    std::unique_ptr<LiveQueryModel> m_comments;
    QPointer<TaskComment> m_editing;
};
