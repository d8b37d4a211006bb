#include "platform/desktop/browser.h"

#include <signal.h>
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
    // The browser gets none of the game's descriptors beyond the standard three: libraries open files without
    // close-on-exec (OpenAL Soft's wave writer, for one), and a browser that lives on would hold them open.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
    // The game ignores SIGPIPE; the browser should not inherit that.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", &files, &attributes, argv, environ) == 0) {
        gChildren.push_back(child);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
}

void ReapFinishedBrowsers() {
    std::erase_if(gChildren, [](pid_t child) {
        int status = 0;
        const pid_t result = waitpid(child, &status, WNOHANG);
        return result == child || result < 0;
    });
}
