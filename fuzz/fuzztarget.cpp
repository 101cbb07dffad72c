#include "fuzz/fuzzentries.h"

#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
const FuzzEntries::Entry entry = FuzzEntries::find(QUORVALE_FUZZ_TARGET);
}

// One libFuzzer program per entry, chosen by name when it is built.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (!entry) {
        std::fprintf(stderr, "no fuzz entry named %s\n", QUORVALE_FUZZ_TARGET);
        std::exit(1);
    }
    // Every rejected input would be logged otherwise.
    QLoggingCategory::setFilterRules(QStringLiteral("*quorvale*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    entry(QByteArrayView(data, qsizetype(size)));
    return 0;
}
