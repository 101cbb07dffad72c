/*
 * CPU time stands still while the thread sleeps; 2 s and 500,000 ns give 2000.5.
 */
#include "bench/support/threadcputime.h"

#include <ctime>

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}
