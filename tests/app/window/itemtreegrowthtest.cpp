#include "app/window/itemtreegrowth.h"

#include "app/window/accessibleattached.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// A loader that builds in slices places its item before the controls in it are complete, and a
// label makes its Accessible object only as its bound text is set, as it completes: what grew is
// told of again once the loader has loaded, so a walk of it meets the label's Accessible object
// (a sheet left the calendar's "Today" in a reader's tree when the calendar was built behind it
// in many slices).
TEST(ItemTreeGrowthTest, ALoaderBuiltInSlicesIsToldOfOnceItsControlsAreComplete)
{
    QAccessible::setActive(true);
    QQmlEngine engine;
    QQmlIncubationController slices;
    engine.setIncubationController(&slices);
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import QtQuick.Controls
Item {
    Loader {
        objectName: "loader"
        asynchronous: true
        active: false
        sourceComponent: Item {
            id: button
            property string text: "Today"
            Label { objectName: "label"; text: button.text }
        }
    }
})",
                      QUrl());
    const std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    ItemTreeGrowth growth;
    growth.follow(*qobject_cast<QQuickItem *>(root.get()));
    bool labelToldOfWhole = false;
    QObject::connect(&growth, &ItemTreeGrowth::grew, &growth, [&labelToldOfWhole](QQuickItem *under) {
        const auto *label = under->findChild<QQuickItem *>(u"label"_s);
        labelToldOfWhole = labelToldOfWhole || (label && AccessibleAttached::find(*label));
    });
    auto *loader = root->findChild<QQuickItem *>(u"loader"_s);
    ASSERT_NE(loader, nullptr);

    loader->setProperty("active", true);
    // The smallest slice each turn, as a loaded machine gives.
    for (int slice = 0; slice < 1000 && slices.incubatingObjectCount() > 0; ++slice) {
        slices.incubateFor(0);
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();

    ASSERT_EQ(slices.incubatingObjectCount(), 0);
    const auto *label = root->findChild<QQuickItem *>(u"label"_s);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(AccessibleAttached::find(*label), nullptr);
    EXPECT_TRUE(labelToldOfWhole);
}
} // namespace
