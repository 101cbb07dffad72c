#pragma once

#include <libical/ical.h>
#include <memory>

// An iCalendar component tree that frees itself.
struct IcalComponentDeleter {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using IcalComponentPtr = std::unique_ptr<icalcomponent, IcalComponentDeleter>;
