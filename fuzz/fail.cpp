/*
 * Prints the reason, flushed so abort cannot lose it, then aborts.
 */
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

void fail(const char *what)
{
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzzing
