#pragma once

#include <QtGlobal>
#include <thread>

// Loading a large store allocates a few hundred thousand small objects in one go. Each new page
// the heap touches costs a page fault, and on a virtual machine tens of thousands of them take
// about as long as the load itself. Growing the heap in one step that the kernel may back with
// transparent huge pages turns them into a few hundred; the kernel still clears every page, so
// a thread of its own has it do so ahead of the loader.
class HeapReservation {
public:
    // Reserves heap growth for loading a store of fileBytes on disk, and starts preparing the
    // part of it the loaded records will take. Takes effect once per process and only for
    // stores large enough to gain from it; does nothing where the allocator is not glibc's or
    // its heap cannot grow this way (under a sanitizer, say).
    explicit HeapReservation(qint64 fileBytes);
    // Stops preparing pages; the loader no longer needs them once it is done.
    ~HeapReservation() = default;
    HeapReservation(const HeapReservation &) = delete;
    HeapReservation &operator=(const HeapReservation &) = delete;

private:
    std::jthread m_prefault;
};
