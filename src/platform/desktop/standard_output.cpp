// PrintLine on the desktop: the game's lines on standard output, flushed one by one so that nothing waits in
// a buffer when the output is a pipe.
#include <cstdio>

#include "platform/runtime.h"

void PrintLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
