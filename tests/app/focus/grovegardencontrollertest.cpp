/*
 * Plants focus sessions in the fixture's context and checks what the garden shows of them: which
 * sessions become rows, in what order, under which filters and with which texts. The controller
 * shares the context and m_rewarder with the tests, so a test inserts sessions, installs the
 * rewarder on the store's container and then reads the rows back through the model. The functions
 * that size and describe a single plant are static and are checked on sessions that are never
 * inserted.
 */
#include "app/focus/grovegardencontroller.h"

#include "app/menuchoice.h"
#include "app/models/livequerymodel.h"
#include "core/models/focussession.h"
#include "core/models/forestprofile.h"
#include "tests/app/focus/focusviewfixture.h"

#include <QAbstractItemModelTester>

using namespace Qt::StringLiterals;

// Now is Wednesday, 11 March 2026, 10:00 in Berlin.
class GroveGardenControllerTest : public FocusViewFixture {
protected:
    // Inserts a completed session, 25 minutes long unless told otherwise, and returns it so that a
    // test can still change its state or species before the garden is read. No species is set
    // here.
    FocusSession *plant(const QDateTime &start, const QString &subject = {}, const QString &project = {},
                        int seconds = 1500)
    {
        auto *session = context().insert(new FocusSession(start, u"focus"_s));
        session->setDurationSeconds(seconds);
        session->setCompleted(true);
        session->setSubjectName(subject);
        session->setListName(project);
        return session;
    }
    // Reads the subjects through the model's object role in row order, so one comparison covers
    // both the filtering and the sorting.
    [[nodiscard]] QStringList shownSubjects() const
    {
        QStringList subjects;
        for (int row = 0; row < m_garden.plants()->rowCount(); ++row) {
            const QModelIndex index = m_garden.plants()->index(row, 0);
            subjects.append(index.data(LiveQueryModel::ObjectRole).value<FocusSession *>()->subjectName());
        }
        return subjects;
    }

    GroveGardenController m_garden { context(), m_rewarder };
};

TEST_F(GroveGardenControllerTest, SubjectFilterMatchesTheNamesItsMenuOffers)
{
    // The first two names differ only in case and outer spaces. They must share one menu entry,
    // spelled "Math", and choosing that entry must bring back both sessions with their stored
    // spelling untouched.
    plant(day(-3), u" Math "_s);
    plant(day(-2), u"math"_s);
    plant(day(-1), u"Physics"_s);
    m_rewarder.install(m_store.container());
    // Attached before the filter changes, so that a wrong row signal or index during the change
    // aborts the test at once.
    QAbstractItemModelTester tester(m_garden.plants(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(m_garden.subjectOptions(), (QStringList { u"Math"_s, u"Physics"_s }));

    // constFirst() on an empty list is undefined, so the test has to stop here if there are no
    // options.
    ASSERT_FALSE(m_garden.subjectOptions().isEmpty());
    m_garden.setSubjectFilter(m_garden.subjectOptions().constFirst());
    EXPECT_EQ(shownSubjects(), (QStringList { u" Math "_s, u"math"_s }));
    // Two sessions of 1500 seconds make 3000 seconds, or 50 minutes.
    EXPECT_EQ(m_garden.summaryText(), u"2 plants · 50m"_s);
}

TEST_F(GroveGardenControllerTest, PeriodsAndTheEmptyGarden)
{
    m_rewarder.install(m_store.container());
    EXPECT_TRUE(m_garden.isEmpty());
    EXPECT_EQ(m_garden.emptyTitle(), u"No plants yet"_s);
    EXPECT_EQ(m_garden.summaryText(), u"0 plants · 0m"_s);
    EXPECT_TRUE(m_garden.subjectOptions().isEmpty());

    // Midnight and the second before it mark the edge of today: the first belongs to today's
    // range, the second to the day before.
    plant(day(0), u"Midnight"_s);
    plant(day(0).addSecs(-1), u"Before"_s);
    plant(day(-20), u"Earlier"_s);
    auto *given = plant(day(-1), u"Given up"_s);
    // A given-up session is not completed but withered, and it still has a row. The next one is
    // neither completed nor withered and gets none.
    given->setCompleted(false);
    given->setWithered(true);
    plant(day(-1), u"Unfinished"_s)->setCompleted(false);
    settle();
    // The rows run from the oldest start to the newest, which is not the order in which the
    // sessions were inserted.
    EXPECT_EQ(shownSubjects(), (QStringList { u"Earlier"_s, u"Given up"_s, u"Before"_s, u"Midnight"_s }));
    // Each segment of the range control names its range, whose number is the segment's.
    const QVariantList ranges = GroveGardenController::rangeChoices();
    const QStringList rangeNames { u"Today"_s, u"Week"_s, u"Month"_s, u"All"_s };
    ASSERT_EQ(ranges.size(), rangeNames.size());
    for (int index = 0; index < ranges.size(); ++index) {
        const auto range = ranges[index].value<MenuChoice>();
        EXPECT_EQ(range.label, rangeNames[index]);
        EXPECT_EQ(range.value.toInt(), index);
    }
    m_garden.setRange(GroveGardenController::Today);
    EXPECT_EQ(shownSubjects(), QStringList { u"Midnight"_s });
    EXPECT_EQ(m_garden.summaryAccessibleName(), u"1 plant, 25m of focus"_s);
    // The range is still Today, and its one plant was given no species, so both filters together
    // leave nothing. The title then differs from that of a garden without plants, since changing
    // the filters would bring rows back.
    m_garden.setSpeciesFilter(u"oak"_s);
    EXPECT_TRUE(m_garden.isEmpty());
    EXPECT_EQ(m_garden.emptyTitle(), u"No matching plants"_s);
    EXPECT_EQ(m_garden.emptyLine(), u"Try different filters."_s);
    EXPECT_EQ(m_garden.speciesChipText(), u"Oak"_s);
}

TEST(GroveGardenFilterTest, AChipNamesItsFilterAndItsChoice)
{
    struct Case {
        QString filterName;
        QString choice;
        QString name;
    };
    // An empty choice stands for no filter and is read out as "all".
    const Case cases[] = { { u"Subject"_s, u"Math"_s, u"Subject filter: Math"_s },
                           { u"Subject"_s, {}, u"Subject filter: all"_s },
                           { u"Species"_s, u"Oak"_s, u"Species filter: Oak"_s } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(GroveGardenController::filterAccessibleName(c.filterName, c.choice), c.name);
    }
}

TEST_F(GroveGardenControllerTest, PlantsAreSizedAndDescribedBySession)
{
    struct Case {
        int seconds;
        QString species;
        bool withered;
        int stage;
        double size;
        QString detailStart;
    };
    // The first two rows sit on either side of a threshold: 899 seconds is stage 3 and 900 is
    // stage 4. The last has an unknown species, which is named Sprout, and it is withered, which
    // replaces the stage's name in the text. Its size is 52, below the 62 of stage 5, although its
    // stage is 6.
    const Case cases[] = {
        { 899, u"sprout"_s, false, 3, 47.5, u"Sprout · Young · "_s },
        { 900, u"oak"_s, false, 4, 57.0, u"Oak · Mature · "_s },
        { 1800, u"bamboo"_s, false, 5, 62.0, u"Bamboo · Flourishing · "_s },
        { 3000, u"unknown"_s, true, 6, 52.0, u"Sprout (withered) · "_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        FocusSession session(day(0, 9, 5), u"focus"_s);
        session.setDurationSeconds(c.seconds);
        session.setPlantID(c.species);
        session.setWithered(c.withered);
        session.setSubjectName(u"Math"_s);
        session.setListName(u"School"_s);
        EXPECT_EQ(GroveGardenController::stage(session), c.stage);
        EXPECT_DOUBLE_EQ(GroveGardenController::artSize(session), c.size);
        const QString detail = GroveGardenController::detailLine(session);
        // Only the two ends of the line are compared; the part between them is left open.
        EXPECT_TRUE(detail.startsWith(c.detailStart)) << detail.toStdString();
        EXPECT_TRUE(detail.endsWith(u" · Math · School"_s)) << detail.toStdString();
    }
}

TEST_F(GroveGardenControllerTest, SpeciesOptionsFollowTheCatalogAndTheSceneTheProfile)
{
    // The choices come out as Daisy, then Oak, though the oak was planted first, and an id that
    // names no known species adds no choice.
    plant(day(-1))->setPlantID(u"oak"_s);
    plant(day(-1))->setPlantID(u"daisy"_s);
    plant(day(-1))->setPlantID(u"nowhere"_s);
    m_rewarder.install(m_store.container());
    QStringList names;
    for (const QVariant &species : m_garden.speciesChoices())
        names.append(species.value<MenuChoice>().label);
    EXPECT_EQ(names, (QStringList { u"Daisy"_s, u"Oak"_s }));
    EXPECT_FALSE(m_garden.sceneIsDark());
    // The scene is read from the profile when asked for, so the change shows without a save or a
    // settle().
    m_rewarder.profile()->setSelectedSceneID(u"desertNight"_s);
    EXPECT_TRUE(m_garden.sceneIsDark());
    EXPECT_EQ(m_garden.ground(), QColor(u"#8A6E4B"_s));
}
