/*
 * Starts Xvfb as a child process and learns its display number through a pipe. A failure on the
 * way leaves name_ empty, which is what ok() reports. The destructor stops the child, and
 * ScopedEnv swaps an environment variable for a scope.
 */
#include "platform/testing/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace engine::testing {

VirtualDisplay::VirtualDisplay(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    server_ = fork();
    if (server_ == 0) {
        close(fds[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        // -displayfd: the server takes a free number and writes it there.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", nullptr);
        _exit(127);
    }
    // If the parent kept its write end open, a dead child would give no end of file and poll would
    // wait out its 20 seconds.
    close(fds[1]);
    if (server_ < 0) {
        close(fds[0]);
        return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
        name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    // kill() with -1 would signal every process it may reach.
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
        // Tells a variable that was set but empty from one that was not set.
        had_ = true;
        // Copied, since setenv may invalidate what getenv returned.
        old_ = old;
    }
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (had_)
        setenv(name_.c_str(), old_.c_str(), 1);
    else
        unsetenv(name_.c_str());
}

}  // namespace engine::testing
