#pragma once

#include <QtGlobal>

// Loading a large store allocates a few hundred thousand small objects in one go. Each new page
// the heap touches costs a page fault, and on a virtual machine tens of thousands of them take
// about as long as the load itself. Growing the heap in one step that the kernel may back with
// transparent huge pages turns them into a few hundred. The kernel clears each huge page when the
// loader first writes to it: a thread that had it clear them ahead held the process's address
// space against the loader's own threads, and cost more than it saved.
namespace HeapReservation {

// Reserves heap growth for loading a store of fileBytes on disk. Takes effect once per process
// and only for stores large enough to gain from it; does nothing where the allocator is not
// glibc's or its heap cannot grow this way (under a sanitizer, say).
void reserveFor(qint64 fileBytes);

} // namespace HeapReservation
