#pragma once

#include <QtGlobal>

// A start allocates a few hundred thousand small objects in one go: the store's records, then the
// window's. Each new page the heap touches costs a page fault, and on a virtual machine tens of
// thousands of them take about as long as the work itself. Growing the heap in one step that the
// kernel may back with transparent huge pages turns them into a few hundred. The kernel clears each
// huge page when it is first written to: a thread that had it clear them ahead held the process's
// address space against the loader's own threads, and cost more than it saved.
namespace HeapReservation {

// Makes the heap keep at least `bytes` free at its top, grown now in huge pages where the kernel
// has them. A later call for more grows it again; one for as much or less does nothing. Does nothing
// where the allocator is not glibc's or its heap cannot grow this way (under a sanitizer, say).
// Only address space is reserved: pages cost memory once they are touched.
void reserve(qint64 bytes);

// Reserves heap growth for loading a store of fileBytes on disk, for stores large enough to gain
// from it.
void reserveFor(qint64 fileBytes);

} // namespace HeapReservation
