// Stands in for the running application: listens where its instance would for the container of
// QUORVALE_HOME, prints "listening", then the first message a later launch hands it, and exits.
// Gives up with exit code 1 when nothing arrives within 60 seconds.
#include "platform/appgroupcontainer.h"
#include "platform/singleinstance.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>
#include <chrono>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SingleInstance instance(SingleInstance::serverName(AppGroupContainer::path()));
    if (!instance.listen())
        return 2;
    QTextStream out(stdout);
    QObject::connect(&instance, &SingleInstance::messageReceived, &app, [&out](const QString &message) {
        out << message << Qt::endl;
        QCoreApplication::quit();
    });
    QTimer::singleShot(std::chrono::seconds(60), &app, [] { QCoreApplication::exit(1); });
    out << "listening" << Qt::endl;
    return QCoreApplication::exec();
}
