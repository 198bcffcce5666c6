// SPDX-License-Identifier: MIT
#include "fuzztargets.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {
// Holds the table of named targets and the one failure handler that all targets share. Fail hands
// the message to that handler and returns, so the target runs on; with none set it prints and
// aborts.
FailureHandler &handler()
{
    // Made on first call, so it is ready even when another file's static initialiser sets the
    // handler.
    static FailureHandler h;
    return h;
}
} // namespace

const std::vector<NamedTarget> &Targets()
{
    static const std::vector<NamedTarget> all = {
        {"blockline", BlockLine},
        {"msgfile", MessageFileBytes},
        {"profile", ProfileFileText},
        {"blockjson", BlockJsonLine},
        {"schedule", ScheduleFileBytes},
        {"batch", BatchCommandLine},
        {"framedecoder", FrameDecoderBytes},
        {"signtext", SignTextFrame},
        {"commands", CommandRequest},
    };
    return all;
}

void SetFailureHandler(FailureHandler h)
{
    handler() = std::move(h);
}

void Fail(const char *target, const std::string &what)
{
    const std::string text = std::string(target) + ": " + what;
    if (handler()) {
        handler()(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    std::abort();
}

} // namespace fuzz
