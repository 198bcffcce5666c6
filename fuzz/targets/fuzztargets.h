// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Each reader of outside input has one target: it must not crash on any bytes, and where the
// data can be written back, what is written must read back the same. The libFuzzer programs and
// the normal test run (which replays the seed corpora and every input that once failed) call the
// same functions.
namespace fuzz {

using Target = int (*)(const uint8_t *data, size_t size);

struct NamedTarget {
    const char *name; // also the folder of its corpus and regressions
    Target run;
};
const std::vector<NamedTarget> &Targets();

// A broken invariant. The fuzzer aborts (the input is kept as a crash); the test run records it.
using FailureHandler = std::function<void(const std::string &what)>;
void SetFailureHandler(FailureHandler handler);
void Fail(const char *target, const std::string &what);

int BlockLine(const uint8_t *data, size_t size);
int MessageFileBytes(const uint8_t *data, size_t size);
int ProfileFileText(const uint8_t *data, size_t size);
int BlockJsonLine(const uint8_t *data, size_t size);
int ScheduleFileBytes(const uint8_t *data, size_t size);
int BatchCommandLine(const uint8_t *data, size_t size);
int FrameDecoderBytes(const uint8_t *data, size_t size);
int SignTextFrame(const uint8_t *data, size_t size);
int CommandRequest(const uint8_t *data, size_t size);

} // namespace fuzz

#define FUZZ_CHECK(target, cond, what)                                                                       \
    do {                                                                                                     \
        if (!(cond))                                                                                         \
            ::fuzz::Fail(target, what);                                                                      \
    } while (0)
