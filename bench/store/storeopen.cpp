#include "modelcontainer.h"
#include "quorvaleschema.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

// Opens the store file given as its argument, says "ready" and ends without tearing the store
// down: the store benchmark runs it to time opening in a fresh process.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    auto container = ModelContainer::open(QuorvaleSchema::current(), QString::fromLocal8Bit(argv[1]));
    if (!container.isOk())
        return 1;
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    std::_Exit(0);
}
