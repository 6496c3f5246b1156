#include "platform/render/DriverWarmup.h"

#include <cstdlib>
#include <cstring>

#ifdef CARWASH_X11
#include <X11/Xlib.h>
#include <dlfcn.h>
#endif

namespace engine {

namespace {

bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

std::unique_ptr<DriverWarmup> DriverWarmup::start() {
#ifdef CARWASH_X11
    // SDL picks X11 when there is a display and no other driver is asked for.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!set("DISPLAY") || (driver && *driver && std::strcmp(driver, "x11") != 0)) return nullptr;
    if (!XInitThreads()) return nullptr;
    std::unique_ptr<DriverWarmup> w(new DriverWarmup);
    w->thread_ = std::thread([raw = w.get()] { raw->run(); });
    return w;
#else
    return nullptr;
#endif
}

void DriverWarmup::run() {
#ifdef CARWASH_X11
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    // The library SDL's window will load its GL from, with SDL's flags.
    const char* name = set("SDL_OPENGL_LIBRARY") ? std::getenv("SDL_OPENGL_LIBRARY") : "libGL.so.1";
    glLibrary_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!glLibrary_) return;
    using QueryExtensions = const char* (*)(Display*, int);
    auto query = reinterpret_cast<QueryExtensions>(dlsym(glLibrary_, "glXQueryExtensionsString"));
    loaded_ = query && query(display_, DefaultScreen(display_)) != nullptr;
#endif
}

bool DriverWarmup::finished() {
    if (thread_.joinable()) thread_.join();
    return loaded_;
}

DriverWarmup::~DriverWarmup() {
    finished();
#ifdef CARWASH_X11
    // The connection first: closing it calls into the GL library.
    if (display_) XCloseDisplay(display_);
    if (glLibrary_) dlclose(glLibrary_);
#endif
}

}  // namespace engine
