// SPDX-License-Identifier: MIT
// The libFuzzer entry of one target, chosen at build time.
#include "targets/fuzztargets.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Some readers use Qt's file and codec support, which wants an application object.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzz::VELMAR_FUZZ_TARGET(data, size);
}
