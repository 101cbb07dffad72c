#pragma once

#include "app/detail/tasksection.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class UserAccount;
Q_MOC_INCLUDE("core/models/useraccount.h")

// Who shares the shown task and who takes it: the head row's sharing mark and assignee, and the
// "More" menu's sharing, "Show as busy" and "Taken By" entries.
class TaskSharingController : public TaskSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the task detail controller")
    Q_PROPERTY(bool listIsShared READ listIsShared NOTIFY detailChanged)
    Q_PROPERTY(QString sharedListLine READ sharedListLine NOTIFY detailChanged)
    Q_PROPERTY(bool showsSharingMark READ showsSharingMark NOTIFY detailChanged)
    Q_PROPERTY(QString sharingTooltip READ sharingTooltip NOTIFY detailChanged)
    Q_PROPERTY(bool offersBusySwitch READ offersBusySwitch NOTIFY detailChanged)
    /// The user shares their own task themselves, unless its list shares it; a partner's is theirs.
    Q_PROPERTY(bool offersShareSwitch READ offersShareSwitch NOTIFY detailChanged)
    Q_PROPERTY(QString assigneeTooltip READ assigneeTooltip NOTIFY detailChanged)
    Q_PROPERTY(QString assigneeInitials READ assigneeInitials NOTIFY detailChanged)
    /// Invalid when no account has the assignee's id: the view draws the placeholder.
    Q_PROPERTY(QColor assigneeColor READ assigneeColor NOTIFY detailChanged)
    /// MenuChoice entries of "Taken By"; the value is the account, null for None.
    Q_PROPERTY(QVariantList assigneeChoices READ assigneeChoices NOTIFY detailChanged)

public:
    explicit TaskSharingController(ModelContext &context, QObject *parent = nullptr);

    [[nodiscard]] bool listIsShared() const;
    [[nodiscard]] QString sharedListLine() const;
    [[nodiscard]] bool showsSharingMark() const;
    [[nodiscard]] QString sharingTooltip() const;
    [[nodiscard]] bool offersBusySwitch() const;
    [[nodiscard]] bool offersShareSwitch() const;
    [[nodiscard]] QString assigneeTooltip() const;
    [[nodiscard]] QString assigneeInitials() const;
    [[nodiscard]] QColor assigneeColor() const;
    [[nodiscard]] QVariantList assigneeChoices() const;

    Q_INVOKABLE void setShared(bool shared);
    Q_INVOKABLE void setShowsAsBusy(bool busy);
    Q_INVOKABLE void assign(UserAccount *account);

private:
    [[nodiscard]] UserAccount *assignee() const;
};
