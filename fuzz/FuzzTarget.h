// The two entry points every fuzz target defines. Built with -fsanitize=fuzzer
// they are driven by libFuzzer; built with the ordinary compiler they are
// driven by replay.cpp, which feeds them the stored corpus and findings.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace fuzzing {
// Stops the run the way a sanitizer finding does: a message, then abort, so
// libFuzzer keeps the input and a replay test fails.
[[noreturn]] void fail(const char *what);
} // namespace fuzzing
