#pragma once

#include <libical/ical.h>
#include <memory>

// An iCalendar component tree that frees itself.
struct IcalComponentDeleter {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using IcalComponentPtr = std::unique_ptr<icalcomponent, IcalComponentDeleter>;

// A text that libical allocated for the caller (the *_r functions), freed with its allocator.
struct IcalTextDeleter {
    void operator()(char *text) const { icalmemory_free_buffer(text); }
};
using IcalTextPtr = std::unique_ptr<char, IcalTextDeleter>;
