#include "applicationservices.h"
#include "applicationshell.h"
#include "log.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"Quorvale"_s);
    QGuiApplication::setOrganizationDomain(u"dorvinhalt.com"_s);

    ApplicationServices services;
    ApplicationShell shell;
    QString error;
    if (!shell.openStore(&error)) {
        qCCritical(lcApp).noquote() << "Could not create ModelContainer:" << error;
        return EXIT_FAILURE;
    }

    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(EXIT_FAILURE); }, Qt::QueuedConnection);
    engine.load(QUrl(u"qrc:/qt/qml/Quorvale/qml/Main.qml"_s));
    return QGuiApplication::exec();
}
