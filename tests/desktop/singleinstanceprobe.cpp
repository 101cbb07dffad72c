// Stands in for the running application: listens where its instance would for the container of
// QUORVALE_HOME, prints "listening", then the first message a later launch hands it, and exits.
// Gives up with exit code 1 when nothing arrives within 60 seconds. With --holding-store it holds
// the container's store as the application does, its socket noted in the lock.
#include "platform/appgroupcontainer.h"
#include "platform/singleinstance.h"
#include "platform/store/storelock.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <QTimer>
#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SingleInstance instance(SingleInstance::serverName(AppGroupContainer::path()));
    if (!instance.listen())
        return 2;
    std::unique_ptr<StoreLock> store;
    if (QCoreApplication::arguments().contains(u"--holding-store"_s)) {
        auto locked = StoreLock::acquire(QDir(AppGroupContainer::path()).filePath(u"default.store"_s));
        if (!locked.isOk() || !locked.value()->describeHolder(instance.listeningPath()))
            return 3;
        store = locked.takeValue();
    }
    QTextStream out(stdout);
    QObject::connect(&instance, &SingleInstance::messageReceived, &app, [&out](const QString &message) {
        out << message << Qt::endl;
        QCoreApplication::quit();
    });
    QTimer::singleShot(std::chrono::seconds(60), &app, [] { QCoreApplication::exit(1); });
    out << "listening" << Qt::endl;
    return QCoreApplication::exec();
}
