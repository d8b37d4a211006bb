#include "platform/desktop/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

bool PrepareStandardStreams() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // The lowest free number is the one just found closed, as the lower ones are open by now.
        if (open("/dev/null", O_RDWR) != descriptor) {
            return false;
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}
