#pragma once
// Loads the display's GL driver on a thread of its own while the main thread
// starts SDL's video and builds the first scene. Loading the driver is the
// longest single step of opening a window (its code and the compiler behind
// it: about 35 ms for Mesa's software GL), and the window would otherwise
// wait for it. The thread opens a connection of its own to the X display and
// asks that display's GL for its extensions: that loads and starts the very
// driver the window's GL will use, whatever it is. The window's own GL then
// finds it loaded.
//
// Windowed runs on an X display only; elsewhere start() gives nothing.
#include <memory>
#include <thread>

struct _XDisplay;

namespace engine {

class DriverWarmup {
public:
    // Before anything else in the process talks to the display: two threads
    // are to use Xlib, and its locking must be on before its first call.
    static std::unique_ptr<DriverWarmup> start();
    // Waits for the thread and closes its connection. Once the window's GL
    // is made the driver stays loaded for it.
    ~DriverWarmup();
    DriverWarmup(const DriverWarmup&) = delete;
    DriverWarmup& operator=(const DriverWarmup&) = delete;

    // Waits for the thread: whether it found a GL on the display and started it.
    bool finished();

private:
    DriverWarmup() = default;
    void run();

    std::thread thread_;
    _XDisplay* display_ = nullptr;  // the thread's own connection
    void* glLibrary_ = nullptr;
    bool loaded_ = false;
};

}  // namespace engine
