#pragma once
// Loads the display's GL driver on a thread of its own while the main thread
// starts SDL's video and builds the first scene. Loading the driver is the
// longest single step of opening a window (its code and the compiler behind
// it: about 35 ms for Mesa's software GL), and the window would otherwise
// wait for it. The thread asks the X display which GL vendors serve its
// screen, as the GL library's dispatcher does, and loads their libraries
// (for Mesa, the driver's code as well). The window's own GL then finds
// them loaded, and starts as before.
//
// Windowed runs on an X display only; elsewhere start() gives nothing.
#include <memory>
#include <thread>
#include <vector>

struct _XDisplay;

namespace engine {

class DriverWarmup {
public:
    // Before anything else in the process talks to the display: two threads
    // are to use Xlib, and its locking must be on before its first call.
    static std::unique_ptr<DriverWarmup> start();
    // Waits for the thread and lets go of the libraries: once the window's
    // GL is made it holds them itself.
    ~DriverWarmup();
    DriverWarmup(const DriverWarmup&) = delete;
    DriverWarmup& operator=(const DriverWarmup&) = delete;

    // Waits for the thread: whether it found the display's GL vendor and loaded it.
    bool finished();

private:
    DriverWarmup() = default;
    void run();

    std::thread thread_;
    _XDisplay* display_ = nullptr;  // the thread's own connection
    std::vector<void*> libraries_;  // dlopen handles, held until the window has its own
    bool loaded_ = false;
};

}  // namespace engine
