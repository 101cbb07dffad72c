#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class Habit;
class ModelContext;

// Builds one habit for a test: HabitBuilder(u"Read"_s).checkedIn({ day(-1) }).target(3).make()
// for a record outside any store, or .insertInto(context) to insert it.
class HabitBuilder {
public:
    explicit HabitBuilder(const QString &name);
    ~HabitBuilder();
    HabitBuilder(HabitBuilder &&) = default;
    HabitBuilder &operator=(HabitBuilder &&) = delete;

    HabitBuilder &createdAt(const QDateTime &date);
    HabitBuilder &checkedIn(const QList<QDateTime> &checkIns);
    HabitBuilder &target(int dailyTarget);
    HabitBuilder &onWeekdays(const QList<int> &weekdays);
    HabitBuilder &weeklyGoal(std::optional<int> days);
    HabitBuilder &reminders(const QList<int> &minutes);
    HabitBuilder &sortOrder(double sortOrder);
    HabitBuilder &archived(bool archived = true);
    HabitBuilder &shared(bool shared = true);

    [[nodiscard]] std::unique_ptr<Habit> make();
    // Inserts the habit and saves; the context owns it.
    Habit *insertInto(ModelContext &context);

private:
    std::unique_ptr<Habit> m_habit;
};
