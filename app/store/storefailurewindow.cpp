/*
 * Builds the failure window from QML in its own engine and runs a local event loop until there is
 * an answer. The constructor leaves m_window null when creation fails, and exec() then answers
 * Quit at once.
 */
#include "app/store/storefailurewindow.h"

#include "app/store/storefailurecontroller.h"
#include "app/theme/applicationstyle.h"
#include "platform/log.h"

#include <QEventLoop>
#include <QQmlComponent>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

StoreFailureWindow::StoreFailureWindow(StoreFailureController &controller, const ThemeManager &theme)
    : m_controller(controller)
    , m_palette(theme)
{
    ApplicationStyle::apply();
    m_engine.addImportPath(u"qrc:/qt/qml"_s);
    QQmlComponent component(&m_engine, QUrl(qml.toString()));
    std::unique_ptr<QObject> created(
        component.createWithInitialProperties({ { u"controller"_s, QVariant::fromValue(&controller) } }));
    // Ownership moves only if the root object is a QQuickWindow; otherwise created keeps it and
    // deletes it.
    m_window.reset(qobject_cast<QQuickWindow *>(created.get()));
    if (m_window)
        (void)created.release();
    else
        qCCritical(lcApp).noquote() << "Could not show why the store did not open:" << component.errorString();
}

// Defined here because the header only forward-declares QQuickWindow, and the unique_ptr needs the
// full type to delete it.
StoreFailureWindow::~StoreFailureWindow() = default;

StoreFailureWindow::Answer StoreFailureWindow::exec()
{
    if (!m_window)
        return Answer::Quit;
    // The loop's return code carries the answer; quitting is Answer::Quit.
    QEventLoop loop;
    QObject::connect(&m_controller, &StoreFailureController::quitRequested, &loop, &QEventLoop::quit);
    QObject::connect(&m_controller, &StoreFailureController::startWithoutRequested, &loop,
                     [&loop] { loop.exit(int(Answer::StartWithoutLegacyStore)); });
    // Closing the window counts as quitting. The isRunning() check keeps a window hidden after an
    // answer from replacing that answer.
    QObject::connect(m_window.get(), &QWindow::visibleChanged, &loop, [&loop](bool visible) {
        if (!visible && loop.isRunning())
            loop.quit();
    });
    m_window->show();
    const auto answer = Answer(loop.exec());
    m_window->hide();
    return answer;
}
