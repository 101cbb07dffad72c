#include "platform/exitleftovers.h"

#include <vector>

void ExitLeftovers::keep(std::unique_ptr<QObject> object)
{
    static auto *const kept = new std::vector<QObject *>;
    kept->push_back(object.release());
}
