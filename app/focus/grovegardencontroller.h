#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class FocusSession;
class GroveRewarder;
class LiveQueryModel;
class ModelChanges;
class ModelContext;

// The C++ side of the garden: one plant per finished or given-up focus session, oldest first,
// narrowed by period, subject, project and species, with the filter menus' options, the summary
// and the selected scene's colours. Reads the store and writes nothing.
class GroveGardenController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    /// The plants shown: roles speciesID, stage, artSize, withered, detailLine.
    Q_PROPERTY(QAbstractItemModel *plants READ plants NOTIFY plantsChanged)
    /// The range control's segments, as MenuChoices whose value is the Range.
    Q_PROPERTY(QVariantList rangeChoices READ rangeChoices CONSTANT)
    /// 0 today, 1 this week, 2 this month, 3 everything.
    Q_PROPERTY(int range READ range WRITE setRange NOTIFY filtersChanged)
    Q_PROPERTY(QString subjectFilter READ subjectFilter WRITE setSubjectFilter NOTIFY filtersChanged)
    Q_PROPERTY(QString projectFilter READ projectFilter WRITE setProjectFilter NOTIFY filtersChanged)
    Q_PROPERTY(QString speciesFilter READ speciesFilter WRITE setSpeciesFilter NOTIFY filtersChanged)
    /// MenuChoice entries of the filter chips, current for the chosen one; the value is what the
    /// filter takes. The species present in the garden come in catalog order.
    Q_PROPERTY(QVariantList subjectChoices READ subjectChoices NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList projectChoices READ projectChoices NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList speciesChoices READ speciesChoices NOTIFY optionsChanged)
    Q_PROPERTY(QString speciesChipText READ speciesChipText NOTIFY filtersChanged)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY summaryChanged)
    Q_PROPERTY(QString summaryAccessibleName READ summaryAccessibleName NOTIFY summaryChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY summaryChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY summaryChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY summaryChanged)
    Q_PROPERTY(QString emptyLine READ emptyLine NOTIFY summaryChanged)
    Q_PROPERTY(QColor skyTop READ skyTop NOTIFY sceneChanged)
    Q_PROPERTY(QColor skyBottom READ skyBottom NOTIFY sceneChanged)
    Q_PROPERTY(QColor ground READ ground NOTIFY sceneChanged)
    Q_PROPERTY(bool sceneIsDark READ sceneIsDark NOTIFY sceneChanged)

public:
    enum Range { Today, Week, Month, All };
    Q_ENUM(Range)

    // Made by QML: takes its collaborators from the view services in classBegin().
    explicit GroveGardenController(QObject *parent = nullptr);
    GroveGardenController(ModelContext &context, GroveRewarder &rewarder, QObject *parent = nullptr);
    ~GroveGardenController() override;

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] QAbstractItemModel *plants() const;
    [[nodiscard]] static QVariantList rangeChoices();
    [[nodiscard]] int range() const { return m_range; }
    void setRange(int range);
    [[nodiscard]] QString subjectFilter() const { return m_subjectFilter; }
    void setSubjectFilter(const QString &subject);
    [[nodiscard]] QString projectFilter() const { return m_projectFilter; }
    void setProjectFilter(const QString &project);
    [[nodiscard]] QString speciesFilter() const { return m_speciesFilter; }
    void setSpeciesFilter(const QString &speciesID);
    [[nodiscard]] QStringList subjectOptions() const;
    [[nodiscard]] QStringList projectOptions() const;
    [[nodiscard]] QVariantList subjectChoices() const;
    [[nodiscard]] QVariantList projectChoices() const;
    [[nodiscard]] QVariantList speciesChoices() const;
    [[nodiscard]] QString speciesChipText() const;
    // A filter chip's accessible name: "Subject filter: Math", or "Subject filter: all" unfiltered.
    [[nodiscard]] Q_INVOKABLE static QString filterAccessibleName(const QString &filterName, const QString &choice);
    [[nodiscard]] QString summaryText() const;
    [[nodiscard]] QString summaryAccessibleName() const;
    [[nodiscard]] QString accessibleName() const;
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyLine() const;
    [[nodiscard]] QColor skyTop() const;
    [[nodiscard]] QColor skyBottom() const;
    [[nodiscard]] QColor ground() const;
    [[nodiscard]] bool sceneIsDark() const;

    // A garden plant's stage, 3 to 6, and drawn size, from its session.
    [[nodiscard]] static int stage(const FocusSession &session);
    [[nodiscard]] static double artSize(const FocusSession &session);
    // Species and stage (or "(withered)"), start, length and links, joined by middle dots.
    [[nodiscard]] static QString detailLine(const FocusSession &session);
    // Trimmed of white space other than line breaks and compared without case: a filter
    // matches the names its menu offers.
    [[nodiscard]] static QString filterKey(const QString &name);

Q_SIGNALS:
    void plantsChanged();
    void filtersChanged();
    void optionsChanged();
    void summaryChanged();
    void sceneChanged();

private:
    void attach(ModelContext &context, GroveRewarder &rewarder);
    void onStoreChanged(const ModelChanges &changes);
    void applyFilters();
    [[nodiscard]] QList<FocusSession *> allPlanted() const;
    [[nodiscard]] QList<FocusSession *> shown() const;
    [[nodiscard]] QString sceneID() const;
    [[nodiscard]] static QString plural(qsizetype count);

    ModelContext *m_context = nullptr;
    GroveRewarder *m_rewarder = nullptr;
    std::unique_ptr<LiveQueryModel> m_plants;
    int m_range = All;
    QString m_subjectFilter;
    QString m_projectFilter;
    QString m_speciesFilter;
};
