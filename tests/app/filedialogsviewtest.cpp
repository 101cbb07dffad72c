/*
 * Opens the attachment chooser and the calendar folder chooser in loaded QML scenes and fails if a
 * QML warning was captured on the way. The first is reached by a click in the main window, as a
 * user would; the second sits in a pane loaded into a view of its own.
 */
#include "app/integrations/integrationscontroller.h"
#include "core/models/taskitem.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "tests/app/support/detailscene.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Works by name through the meta-object, so a dialog needs only open, reject and visible. It
// should come in closed, or opening it would show nothing.
void expectOpensAndCloses(QObject *dialog)
{
    ASSERT_NE(dialog, nullptr);
    QMetaObject::invokeMethod(dialog, "open");
    WindowFixture::settle();
    EXPECT_TRUE(dialog->property("visible").toBool());
    QMetaObject::invokeMethod(dialog, "reject");
    WindowFixture::settle();
    EXPECT_FALSE(dialog->property("visible").toBool());
}
} // namespace

// Offscreen, as on a desktop whose theme brings no file chooser, Qt draws its own dialogs from
// QML modules of its own: every file and folder dialog a view opens must come up and go without
// a warning.
TEST(FileDialogsViewTest, EveryFileAndFolderDialogOpensWithoutWarnings)
{
    // Created before the window, so that warnings from loading it count too.
    QmlWarningCapture warnings;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);

    {
        SCOPED_TRACE("attaching files to a task");
        fixture.appState.setSelectedTaskID(DetailScene::richTask(fixture.container->mainContext())->id());
        WindowFixture::settle();
        QQuickItem *attach = SceneItems::visibleNamed(window->contentItem(), u"attachFilesButton"_s);
        ASSERT_NE(attach, nullptr);
        SceneItems::click(window, attach);
        QObject *chooser = window->findChild<QObject *>(u"attachmentChooser"_s);
        ASSERT_NE(chooser, nullptr);
        EXPECT_TRUE(chooser->property("visible").toBool());
        // The click has already opened the chooser. It is closed first so that the helper starts
        // from a closed dialog and opens it a second time.
        QMetaObject::invokeMethod(chooser, "reject");
        WindowFixture::settle();
        expectOpensAndCloses(chooser);
    }
    {
        SCOPED_TRACE("choosing a calendar folder");
        // Locals are destroyed in reverse order, so the view declared last goes before the engine
        // and the controller it uses.
        AppleCalendarProvider provider;
        CalendarSyncService sync(provider);
        IntegrationsController controller(fixture.container->mainContext(), sync, provider, fixture.settings,
                                          fixture.defaults);
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/qt/qml"_s);
        QQuickView view(&engine, nullptr);
        // Initial properties are applied while the root object is created, so they have to be set
        // before setSource.
        view.setInitialProperties({ { u"controller"_s, QVariant::fromValue(&controller) } });
        view.setSource(QUrl(u"qrc:/qt/qml/Quorvale/qml/Integrations/CalendarIntegrationsPane.qml"_s));
        view.resize(560, 720);
        view.show();
        WindowFixture::settle();
        ASSERT_NE(view.rootObject(), nullptr);
        expectOpensAndCloses(view.rootObject()->findChild<QObject *>(u"calendarFolderChooser"_s));
    }

    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}
