/*
 * Checks that the list of sections follows the matrix and habits switches, both when they are set
 * before the model is built and when one changes while it lives. Each test builds the defaults,
 * the settings store on them and the model on the store, in that order, then puts a model tester
 * on top. The first test compares the rows as texts; the second flips the matrix switch through
 * the store.
 */
#include "app/window/sectionlistmodel.h"

#include "core/services/shell/settingsstore.h"
#include "platform/memoryuserdefaults.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QStringList rows(const SectionListModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        texts.append(index.data(SectionListModel::TitleRole).toString() + u' '
                     + index.data(SectionListModel::ShortcutRole).toString());
    }
    return texts;
}
} // namespace

TEST(SectionListModelTest, FeatureSwitchesDecideTheSectionsAndTheirShortcuts)
{
    struct Case {
        bool matrix;
        bool habits;
        QStringList expected;
    };
    // Shortcuts number the shown rows, so a hidden section leaves no gap: Focus is Ctrl+4 after
    // the matrix and Ctrl+3 without it.
    const Case cases[] = {
        { true,
          true,
          { u"Tasks Ctrl+1"_s, u"Calendar Ctrl+2"_s, u"Eisenhower Matrix Ctrl+3"_s, u"Focus Ctrl+4"_s,
            u"Habits Ctrl+5"_s } },
        { false, true, { u"Tasks Ctrl+1"_s, u"Calendar Ctrl+2"_s, u"Focus Ctrl+3"_s, u"Habits Ctrl+4"_s } },
        { true, false, { u"Tasks Ctrl+1"_s, u"Calendar Ctrl+2"_s, u"Eisenhower Matrix Ctrl+3"_s, u"Focus Ctrl+4"_s } },
        { false, false, { u"Tasks Ctrl+1"_s, u"Calendar Ctrl+2"_s, u"Focus Ctrl+3"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "matrix " << c.matrix << ", habits " << c.habits);
        MemoryUserDefaults defaults;
        defaults.setValue(u"features.matrix"_s, c.matrix);
        defaults.setValue(u"features.habits"_s, c.habits);
        SettingsStore settings(defaults);
        SectionListModel model(settings);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

        EXPECT_EQ(rows(model), c.expected);
        EXPECT_EQ(model.isVisible(AppSection::Habits), c.habits);
    }
}

TEST(SectionListModelTest, SwitchingAFeatureBackOnPutsItsSectionBackInPlace)
{
    MemoryUserDefaults defaults;
    SettingsStore settings(defaults);
    SectionListModel model(settings);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy countChanged(&model, &SectionListModel::countChanged);

    settings.setMatrixEnabled(false);
    // Nothing here set the habits switch, so four rows of five also show that it is on by default.
    ASSERT_EQ(model.rowCount(), 4);
    settings.setMatrixEnabled(true);

    EXPECT_EQ(model.sections(), QList<AppSection>(AppSections::all.cbegin(), AppSections::all.cend()));
    EXPECT_EQ(model.index(2).data(SectionListModel::IdRole), u"matrix"_s);
    EXPECT_EQ(model.index(2).data(SectionListModel::SymbolRole), u"square.grid.2x2"_s);
    // One signal for each switch: five rows to four, then four back to five.
    EXPECT_EQ(countChanged.count(), 2);
}
