/*
 * Formats one message into one line and flushes it immediately.
 */
#include "platform/desktop/diagnostics.h"

#include <cstdio>

void Diagnose(const std::string& message) {
    std::fprintf(stderr, "kelpfrazzle: %s\n", message.c_str());
    std::fflush(stderr);
}
