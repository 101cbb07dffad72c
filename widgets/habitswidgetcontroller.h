#pragma once

#include "widgets/widgetviewcontroller.h"

#include <QVariantList>

// One habit of the Habits widget's medium size.
struct HabitWidgetRow {
    Q_GADGET
    QML_VALUE_TYPE(habitWidgetRow)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(double progress MEMBER progress)
    /// "checkmark" once complete, otherwise the habit's own symbol.
    Q_PROPERTY(QString symbol MEMBER symbol)
    /// Done of target, only for a target of 2 or more.
    Q_PROPERTY(QString countText MEMBER countText)
    /// Empty without a streak.
    Q_PROPERTY(QString streakText MEMBER streakText)
public:
    QString name;
    QColor color;
    double progress = 0;
    QString symbol;
    QString countText;
    QString streakText;
};

// The Habits widget: how many of today's habits are complete, as a ring or as rows of habits.
class HabitsWidgetController : public WidgetViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The widget windows make their controllers.")
    Q_PROPERTY(bool hasHabits READ hasHabits NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString doneText READ doneText NOTIFY changed)
    Q_PROPERTY(QString doneHeaderText READ doneHeaderText NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    explicit HabitsWidgetController(LinkOpener openLink, QObject *parent = nullptr);

    [[nodiscard]] bool hasHabits() const { return !snapshot().habits.isEmpty(); }
    // The habits whose check-ins reach their target.
    [[nodiscard]] qint64 done() const;
    // Done of all; no habits count as one for the division.
    [[nodiscard]] double progress() const;
    [[nodiscard]] QString doneText() const;
    [[nodiscard]] QString doneHeaderText() const;
    [[nodiscard]] QList<HabitWidgetRow> habitRows() const;
    [[nodiscard]] QVariantList rows() const;

    [[nodiscard]] static bool isComplete(const WidgetSnapshot::Habit &habit);
    // A target below 2 counts as 1; the ring clamps what goes over.
    [[nodiscard]] static double progressOf(const WidgetSnapshot::Habit &habit);
};
