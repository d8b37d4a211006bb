// The framework's own diagnostic lines: on standard error, each prefixed with the program's name, so that the
// game's lines on standard output stay its own.
#pragma once

#include <string>

void Diagnose(const std::string& message);
