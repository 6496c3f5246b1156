#include "platform/render/DriverWarmup.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#ifdef CARWASH_X11
#include <X11/Xlibint.h>
// The GLX protocol's structures need Xlib's types first.
#include <GL/glxproto.h>
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine {

namespace {

bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

#ifdef CARWASH_X11
// GLX_EXT_libglvnd: the names of the GL vendors that serve a screen, which
// the GL library's dispatcher asks for in the same way before it loads one.
constexpr int kGlxVendorNames = 0x20F6;

// The server's answer to one GLX string query for the screen; empty when
// it has no GLX or does not know the name.
std::string glxServerString(Display* dpy, int screen, int name) {
    int opcode = 0, firstEvent = 0, firstError = 0;
    if (!XQueryExtension(dpy, GLX_EXTENSION_NAME, &opcode, &firstEvent, &firstError)) return {};
    LockDisplay(dpy);
    xGLXQueryServerStringReq* req;
    GetReq(GLXQueryServerString, req);
    req->reqType = CARD8(opcode);
    req->glxCode = X_GLXQueryServerString;
    req->screen = CARD32(screen);
    req->name = CARD32(name);
    xGLXQueryServerStringReply reply;
    std::string text;
    if (_XReply(dpy, reinterpret_cast<xReply*>(&reply), 0, False)) {
        if (reply.n > 0 && reply.n <= reply.length * 4 && reply.n < 4096) {
            text.resize(reply.n);
            _XReadPad(dpy, text.data(), long(reply.n));
            text.resize(std::strlen(text.c_str()));
        } else {
            _XEatDataWords(dpy, reply.length);
        }
    }
    UnlockDisplay(dpy);
    SyncHandle();
    return text;
}

// The folder a loaded library's file sits in.
std::string folderOf(void* library) {
    link_map* map = nullptr;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
    std::string path = map->l_name;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
#endif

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
    Display* dpy = display_;
    // A vendor named by the user stands for every screen, as for the dispatcher.
    const std::string vendors = set("__GLX_VENDOR_LIBRARY_NAME")
                                    ? std::getenv("__GLX_VENDOR_LIBRARY_NAME")
                                    : glxServerString(dpy, DefaultScreen(dpy), kGlxVendorNames);
    // The library SDL's window loads its GL from, with SDL's flags.
    const char* gl = set("SDL_OPENGL_LIBRARY") ? std::getenv("SDL_OPENGL_LIBRARY") : "libGL.so.1";
    if (void* library = dlopen(gl, RTLD_NOW | RTLD_LOCAL)) libraries_.push_back(library);
    // Only the libraries: the window's own connection starts the GL. Asking
    // the GL through this connection would start it twice, each doing the
    // same slow matching of the display's pixel formats.
    std::istringstream names(vendors);
    for (std::string vendor; names >> vendor;) {
        // A name, never a path: the answer comes from outside the game.
        if (vendor.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                     "0123456789_-") != std::string::npos)
            continue;
        void* library = dlopen(("libGLX_" + vendor + ".so.0").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) continue;
        libraries_.push_back(library);
        loaded_ = true;
        // Mesa loads the driver's code from a file of its own, as the
        // window's GL starts; every Mesa driver shares that code (one file
        // under each driver's name, or one library behind them), so the
        // software one brings in whichever the screen will use.
        if (vendor != "mesa") continue;
        std::string folder = set("LIBGL_DRIVERS_PATH") ? std::getenv("LIBGL_DRIVERS_PATH") : "";
        folder = folder.empty() ? folderOf(library) + "/dri" : folder.substr(0, folder.find(':'));
        if (void* dri = dlopen((folder + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL))
            libraries_.push_back(dri);
    }
#endif
}

bool DriverWarmup::finished() {
    if (thread_.joinable()) thread_.join();
    return loaded_;
}

DriverWarmup::~DriverWarmup() {
    finished();
#ifdef CARWASH_X11
    // The window's GL holds them by now; unused, they go. The connection
    // is kept till here: a display server whose last client leaves starts
    // over, and the window's connection would fail meanwhile.
    for (void* library : libraries_) dlclose(library);
    if (display_) XCloseDisplay(display_);
#endif
}

}  // namespace engine
