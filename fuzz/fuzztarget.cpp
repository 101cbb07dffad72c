#include "fuzzentries.h"

#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>

// One libFuzzer program per entry, chosen by name when it is built.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Every rejected input would be logged otherwise.
    QLoggingCategory::setFilterRules(QStringLiteral("*quorvale*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const FuzzEntries::Entry entry = FuzzEntries::find(QUORVALE_FUZZ_TARGET);
    entry(QByteArrayView(data, qsizetype(size)));
    return 0;
}
