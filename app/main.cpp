#include "applicationservices.h"
#include "applicationshell.h"
#include "launchsteps.h"
#include "log.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"Quorvale"_s);
    QGuiApplication::setOrganizationDomain(u"dorvinhalt.com"_s);
    QGuiApplication::setDesktopFileName(u"com.dorvinhalt.quorvale"_s);

    ApplicationServices services;
    ApplicationShell shell(ApplicationShell::Options::fromEnvironment(), services.defaults(), services.settings());
    if (shell.handOffToRunningInstance(QGuiApplication::arguments()))
        return EXIT_SUCCESS;
    QString fatalMessage;
    if (!shell.openStore(&fatalMessage)) {
        qCCritical(lcApp).noquote() << fatalMessage;
        return EXIT_FAILURE;
    }

    LaunchSteps::install(shell.launchSequence(), services.localAccount(), services.syncEngine(),
                         services.widgetSnapshots());

    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(EXIT_FAILURE); },
        Qt::QueuedConnection);
    engine.load(QUrl(u"qrc:/qt/qml/Quorvale/qml/Main.qml"_s));
    shell.startServices();
    return QGuiApplication::exec();
}
