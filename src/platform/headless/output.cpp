// Standard output on the headless backend: every printed line is kept for the test to read.
#include "platform/runtime.h"

#include "platform/headless/state.h"

void PrintLine(const std::string& line) { headless::CurrentState().output.push_back(line); }

namespace headless {

const std::vector<std::string>& Output() { return CurrentState().output; }

void ClearOutput() { CurrentState().output.clear(); }

}  // namespace headless
