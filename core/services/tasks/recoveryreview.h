#pragma once

#include "platform/notifications/notificationdelegate.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class ModelContext;
class TaskItem;
class UserAccount;

// The review of a day that did not go to plan: which tasks take part, and what each decision
// offers and does. Days are calendar days of the current calendar, so a 25-hour day still ends
// at the next midnight.
namespace RecoveryReview {
enum class Decision { Tomorrow, Weekend, NextWeek, Shorten, HandOver, Keep, Drop };

// One entry of a task's decision menu.
struct Choice {
    Decision decision;
    QString label;
    QString symbol;
    // The account a hand-over goes to.
    const UserAccount *account = nullptr;

    friend bool operator==(const Choice &, const Choice &) = default;
};

// Open top-level tasks due before tomorrow, earliest due first.
[[nodiscard]] QList<TaskItem *> candidates(const QList<TaskItem *> &allTasks);
// The first day after today with the weekday (1 = Sunday ... 7 = Saturday).
[[nodiscard]] QDate nextWeekday(int weekday);
// "Free" or how much is already planned on the day, from its top-level tasks.
[[nodiscard]] QString planned(QDate day, const QList<TaskItem *> &allTasks);
// "2 of 5 handled", or "5 to review" before any decision.
[[nodiscard]] QString progressLine(qsizetype handled, qsizetype reviewed);
// The menu of one task; others are the accounts that are not the user's own.
[[nodiscard]] QList<Choice> choices(const TaskItem &task, const QList<TaskItem *> &allTasks,
                                    const QList<UserAccount *> &others);
// Carries the decision out and returns what the row shows afterwards; dropping a task announces
// the dependents it unblocks as the notices presentation says.
QString decide(TaskItem &task, const Choice &choice, ModelContext &context, const QList<TaskItem *> &allTasks,
               const NotificationPresentation &notices);
} // namespace RecoveryReview
