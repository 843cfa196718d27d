// A libFuzzer target around one entry point, chosen by KESTROVA_FUZZ_TARGET at build time.
#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzzentrypoints.h"

namespace {
FuzzEntryPoints::EntryPoint entryPoint = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The models are QObjects with timers; they want an application object. Never destroyed, as
    // libFuzzer may leave through exit() from any thread.
    new QCoreApplication(*argc, *argv);
    entryPoint = FuzzEntryPoints::byName(QStringLiteral(KESTROVA_FUZZ_TARGET));
    if (entryPoint == nullptr) {
        std::fprintf(stderr, "Unknown fuzz target %s\n", KESTROVA_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QString failure = entryPoint(input);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", KESTROVA_FUZZ_TARGET, qPrintable(failure));
        std::abort();
    }
    return 0;
}
