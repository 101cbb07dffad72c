/*
 * Parks objects in a list that is never destroyed, and ends the process without running
 * destructors.
 */
#include "platform/exitleftovers.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

void ExitLeftovers::keep(std::unique_ptr<QObject> object)
{
    // The vector itself is never freed, so static destruction can't reach it or its objects.
    static auto *const kept = new std::vector<QObject *>;
    kept->push_back(object.release());
}

void ExitLeftovers::endProcess(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
