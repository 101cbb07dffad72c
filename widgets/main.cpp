#include "core/services/widget/widgetbridge.h"
#include "core/support/texts/pluraltexts.h"
#include "platform/appgroupcontainer.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/notifications/freedesktopnotifications.h"
#include "platform/singleinstance.h"
#include "platform/timer.h"
#include "platform/windowsystem.h"
#include "widgets/applicationlink.h"
#include "widgets/swayplacement.h"
#include "widgets/widgetdesk.h"
#include "widgets/widgetplacement.h"
#include "widgets/widgetrequest.h"
#include "widgets/widgetstyle.h"
#include "widgets/widgettimeline.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QQmlEngine>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
void nameProgram()
{
    QCoreApplication::setApplicationName(u"quorvale-widgets"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORVALE_VERSION));
}

// What the command line asks for.
struct Launch {
    std::optional<WidgetRequest> request;
    bool atLogin = false;
};

// Reads the options before the display is opened: help, the version and a usage error need none.
// Exits for those; an unknown widget ends the launch with the reason.
std::optional<Launch> readOptions(int argc, char *argv[])
{
    // Qt names its own options under --help-all only beside an application object of the kind that
    // takes them, which on its minimal platform needs no display.
    const bool helpAll = std::any_of(argv + 1, argv + argc,
                                     [](const char *argument) { return std::strcmp(argument, "--help-all") == 0; });
    if (helpAll)
        qputenv("QT_QPA_PLATFORM", "minimal");
    const std::unique_ptr<QCoreApplication> application =
        helpAll ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    const QCoreApplication &options = *application;
    nameProgram();
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("main", "Quorvale's desktop widgets."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption addOption(
        u"add"_s, QCoreApplication::translate("main", "Places a widget: today, upcoming, habits or focus."), u"kind"_s);
    const QCommandLineOption sizeOption(
        u"size"_s, QCoreApplication::translate("main", "The new widget's size: small, medium or large."), u"size"_s);
    const QCommandLineOption loginOption(
        u"login"_s,
        QCoreApplication::translate("main",
                                    "Brings the placed widgets back for the session's login; does nothing when "
                                    "none are placed."));
    parser.addOptions({ addOption, sizeOption, loginOption });
    parser.process(options);
    Launch launch;
    launch.atLogin = parser.isSet(loginOption);
    if (parser.isSet(addOption)) {
        launch.request = WidgetRequest::fromNames(parser.value(addOption), parser.value(sizeOption));
        if (!launch.request) {
            const QString kind = parser.value(addOption);
            const QString problem = WidgetKinds::fromName(kind)
                ? QCoreApplication::translate("main", "The %1 widget doesn't come in that size.").arg(kind)
                : QCoreApplication::translate("main", "There is no %1 widget.").arg(kind);
            std::fprintf(stderr, "%s\n", qPrintable(problem));
            return std::nullopt;
        }
    }
    return launch;
}
} // namespace

// The desktop widgets: reads the snapshot the application writes and shows it in small windows
// on the desktop. One instance runs; a second launch hands its "--add" to the first.
int main(int argc, char *argv[])
{
    const std::optional<Launch> launch = readOptions(argc, argv);
    if (!launch)
        return EXIT_FAILURE;
    // The session's login entry runs for every account: only one with widgets on its desktop gets
    // them back, and the application's tray icon is the one icon it shows.
    const bool atLogin = launch->atLogin;
    if (atLogin
        && (!AppGroupContainer::hasBeenUsed() || WidgetPlacements::load(WidgetPlacements::defaultPath()).isEmpty()))
        return EXIT_SUCCESS;
    const std::optional<WidgetRequest> &request = launch->request;

    const WindowSystem::WidgetLimit limit = WindowSystem::chooseForWidgets();
    QApplication app(argc, argv);
    PluralTexts::install(app);
    nameProgram();
    QApplication::setDesktopFileName(u"com.dorvinhalt.quorvale.widgets"_s);
    Clock::setSource(&Clock::system);
    if (!limit.isEmpty())
        qCWarning(lcApp).noquote() << limit.text;

    SingleInstance instance(SingleInstance::serverName(QDir(AppGroupContainer::path()).filePath(u"widgets"_s)));
    if (!instance.listen()) {
        if (instance.send(request ? request->toMessage() : QString::fromLatin1(SingleInstance::stayMessage)))
            return EXIT_SUCCESS;
    }
    // Said where the user looks when they open widgets; a start at login says it only in the log.
    FreedesktopNotifications notices(QDBusConnection::sessionBus());
    if (!limit.isEmpty() && !atLogin)
        notices.show({ u"widgets.limit"_s, limit.title, limit.text, false }, {}, false);

    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    WidgetStyle style;
    WidgetTimeline timeline(WidgetBridge::snapshotPath(), TimerSource::system());
    std::optional<SwayPlacement> sway;
    if (const QString socket = SwayPlacement::sessionSocket(); !socket.isEmpty()) {
        sway.emplace(socket, TimerSource::system());
        if (!sway->leaveTheKeyboardAtMapping())
            qCWarning(lcApp) << "sway may give the keyboard to the widgets as they open";
    }
    WidgetDesk desk(engine, timeline, style, &ApplicationLink::open, WidgetPlacements::defaultPath(),
                    TimerSource::system(), sway ? &*sway : nullptr);
    QObject::connect(&instance, &SingleInstance::messageReceived, &desk, [&desk](const QString &message) {
        if (const auto received = WidgetRequest::fromMessage(message))
            desk.add(received->kind, received->family);
    });
    // What was left on the desktop comes back; a start with nothing there shows a Today widget.
    // The program shows no tray icon beside the application's: a widget's menu adds others and
    // quits, and the program ends with its last widget.
    desk.restore();
    if (request)
        desk.add(request->kind, request->family);
    else if (desk.widgets().isEmpty())
        desk.add(WidgetKind::Today);
    return QApplication::exec();
}
