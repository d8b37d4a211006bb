#include "platform/desktop/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "platform/application.h"

extern char** environ;

namespace {

std::vector<pid_t> gChildren;

}  // namespace

void OpenInBrowser(const std::string& address) {
    // The address is one argument of its own and no shell sees it, whatever characters it holds.
    std::string program = "xdg-open";
    std::string argument = address;
    char* const argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) == 0) {
        gChildren.push_back(child);
    }
}

void ReapFinishedBrowsers() {
    std::erase_if(gChildren, [](pid_t child) {
        int status = 0;
        const pid_t result = waitpid(child, &status, WNOHANG);
        return result == child || result < 0;
    });
}
