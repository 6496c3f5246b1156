#include "platform/Services.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Log.h"

extern char** environ;

namespace engine {

Services::~Services() {
    // Not waited for: one still running is the system's to reap once the game is gone.
    reapHelpers();
}

int Services::reapHelpers() {
    std::erase_if(helpers_, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
    return int(helpers_.size());
}

void Services::openURL(const std::string& url) {
    if (urlGate) {
        urlGate(url, [this, url] { openNow(url); });
        return;
    }
    openNow(url);
}

void Services::openNow(const std::string& url) {
    openedURLs.push_back(url);
    log_.info("open url: " + url);
    // Only web addresses leave the game, and never through a shell.
    if (!launchBrowser || (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)) return;
    reapHelpers();  // the ones of earlier addresses, so none is left a zombie
    const char* argv[] = {browser.c_str(), url.c_str(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, browser.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) !=
        0)
        log_.warning("could not open a browser for " + url);
    else
        helpers_.push_back(pid);
}

int Services::systemMemoryMB() const {
    if (systemMemory) return systemMemory();
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return int((long long)pages * pageSize / (1024 * 1024));
}

}  // namespace engine
