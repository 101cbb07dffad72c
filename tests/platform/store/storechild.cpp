// A second process for the store tests. "hold PATH" opens the store and keeps it open until its
// input closes; "write PATH PREFIX" saves one sample after another, reporting each save, until it
// is killed. Each line it prints is "open", "saved N" or "failed KIND MESSAGE".
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"
#include "tests/platform/store/samplerecords.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    auto opened = ModelContainer::open(sampleSchema(), args[2]);
    if (!opened.isOk()) {
        std::printf("failed %d %s\n", int(opened.errorKind()), qPrintable(opened.error()));
        return 1;
    }
    std::unique_ptr<ModelContainer> container = opened.takeValue();
    ModelContext &context = container->mainContext();
    context.setAutosaveEnabled(false);
    std::printf("open\n");
    std::fflush(stdout);

    if (args[1] == u"hold"_s) {
        std::string line;
        while (std::getline(std::cin, line)) { }
        return 0;
    }
    const QString prefix = args.value(3);
    for (int n = 1;; ++n) {
        context.insert(new Sample(prefix + QString::number(n)));
        if (const StoreStatus status = context.save(); !status.isOk()) {
            std::printf("failed %d %s\n", int(status.errorKind()), qPrintable(status.error()));
            return 1;
        }
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}
