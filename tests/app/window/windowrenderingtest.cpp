/*
 * Checks how the program decides that a window is drawn by the processor, first as two
 * table-driven decisions and then in a live window. One table pairs a graphics API with a renderer
 * string; the other builds a small device folder under a temporary directory and passes it in with
 * a platform name and an environment, so neither depends on the machine's hardware. The last test
 * loads real QML and reads the same judgement from the WindowRendering object among the window's
 * children. That test must publish the theme singleton before the QML loads and take it back
 * afterwards.
 */
#include "app/window/windowrendering.h"

#include "app/qmlsingletons.h"
#include "core/support/theme/thememanager.h"
#include "platform/memoryuserdefaults.h"
#include "tests/support/qmlwarningcapture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The renderer string counts only under OpenGL: Software and Null are software with no name at
// all, while Vulkan stays hardware even when it reports llvmpipe. The radeonsi row mentions LLVM
// although it is a graphics card, so a match on "LLVM" alone would fail here. An OpenGL renderer
// without a name is taken for hardware.
TEST(WindowRenderingTest, SoftwareRenderersAreToldFromGraphicsCards)
{
    using Api = QSGRendererInterface::GraphicsApi;
    const struct {
        Api api;
        QString renderer;
        bool software;
    } cases[] = {
        { Api::Software, {}, true },
        { Api::Null, {}, true },
        { Api::OpenGL, u"llvmpipe (LLVM 15.0.6, 256 bits)"_s, true },
        { Api::OpenGL, u"softpipe"_s, true },
        { Api::OpenGL, u"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)"_s, false },
        { Api::OpenGL, u"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)"_s, false },
        { Api::OpenGL, u"Google SwiftShader"_s, true },
        { Api::OpenGL, {}, false },
        { Api::Vulkan, u"llvmpipe"_s, false },
    };
    for (const auto &c : cases) {
        // Three rows have an empty renderer string, so the API's number is what tells them apart
        // in a failure.
        SCOPED_TRACE(c.renderer.toStdString() + " on " + std::to_string(int(c.api)));
        EXPECT_EQ(WindowRendering::isSoftwareRenderer(c.api, c.renderer), c.software);
    }
}

namespace {
// A folder standing in for /dev, holding the device nodes named relative to it.
QString devicesFolderWith(const QString &path, const QStringList &nodes)
{
    // The folder is made even when no nodes are listed, so those rows test an empty device folder,
    // not a missing one.
    QDir().mkpath(path);
    for (const QString &node : nodes) {
        const QString nodePath = QDir(path).filePath(node);
        // A node may lie in a subfolder, such as dri/card0, and opening a file creates no folders,
        // so its parent must exist first.
        QDir().mkpath(QFileInfo(nodePath).path());
        QFile file(nodePath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(nodePath);
    }
    return path;
}
} // namespace

// The two rows that name a backend or an API list no devices. Going by the first row they would be
// software, so the environment variable alone turns the answer round.
TEST(WindowRenderingTest, SoftwareRendererIsTakenOnlyWithoutAGraphicsDeviceOrARendererTheUserNamed)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcessEnvironment backendNamed;
    backendNamed.insert(u"QT_QUICK_BACKEND"_s, u"rhi"_s);
    QProcessEnvironment apiNamed;
    apiNamed.insert(u"QSG_RHI_BACKEND"_s, u"opengl"_s);
    const struct {
        const char *what;
        QString platform;
        QStringList nodes;
        QProcessEnvironment environment;
        bool software;
    } cases[] = {
        { "no devices at all", u"xcb"_s, {}, {}, true },
        { "a display without a render node", u"wayland"_s, { u"dri/card0"_s }, {}, true },
        { "a render node", u"xcb"_s, { u"dri/card0"_s, u"dri/renderD128"_s }, {}, false },
        { "the proprietary driver's control device", u"xcb"_s, { u"nvidiactl"_s }, {}, false },
        { "a scene graph backend named", u"xcb"_s, {}, backendNamed, false },
        { "a graphics API named", u"xcb"_s, {}, apiNamed, false },
        { "offscreen, which has no OpenGL", u"offscreen"_s, {}, {}, false },
    };
    int folder = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a folder of its own, numbered from 0. In a shared one the renderD128 node
        // of the third case would still be there for the later ones.
        const QString devices = devicesFolderWith(root.filePath(QString::number(folder++)), c.nodes);
        EXPECT_EQ(WindowRendering::prefersSoftwareRenderer(c.platform, devices, c.environment), c.software);
    }
}

// Offscreen, Qt Quick falls back to its software renderer, as on a desktop without acceleration:
// the first-run backdrop stands still there instead of redrawing every frame.
TEST(WindowRenderingTest, TheFirstRunBackdropStandsStillWhereTheProcessorDraws)
{
    // The order of these locals matters, because they are destroyed in reverse: the engine and its
    // window go first, then the guard clears the singleton pointer, and only then does the theme
    // go, followed by the defaults it was built on.
    MemoryUserDefaults defaults;
    ThemeManager theme(defaults);
    ThemeForeign::s_instance = &theme;
    const auto unpublish = qScopeGuard([] { ThemeForeign::s_instance = nullptr; });
    QmlWarningCapture warnings;
    QQmlApplicationEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.loadData(R"(
import QtQuick
import Quorvale

Window {
    width: 640
    height: 560
    visible: true
    OnboardingGradientBackdrop { anchors.fill: parent; accent: "#4772FA" }
}
)");
    ASSERT_EQ(engine.rootObjects().size(), 1) << warnings.report();
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    ASSERT_NE(window, nullptr);
    // The scene graph starts some time after the window is shown, hence the wait of up to 5
    // seconds. The extra pass over the event queue lets reactions posted by that start run before
    // the state is read.
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isSceneGraphInitialized(); }, 5000));
    QCoreApplication::processEvents();

    auto *rendering = window->findChild<WindowRendering *>();
    ASSERT_NE(rendering, nullptr);
    EXPECT_TRUE(rendering->isSoftware());
    QObject *drift = window->findChild<QObject *>(u"backdropDrift"_s);
    ASSERT_NE(drift, nullptr);
    EXPECT_FALSE(drift->property("running").toBool());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}
