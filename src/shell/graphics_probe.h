#pragma once

#include <thread>

// Before it makes its first window, Qt Quick asks the platform whether OpenGL may run on a
// thread of its own. On X11 the answer takes a throwaway context, so it loads the graphics
// driver: about 50 ms of the software rasteriser's start, on the GUI thread. The platform
// keeps the answer, so it is asked here on a thread while the QML engine loads, and the
// window finds it ready.
class GraphicsProbe {
public:
    GraphicsProbe();
    ~GraphicsProbe();
    GraphicsProbe(const GraphicsProbe&) = delete;
    GraphicsProbe& operator=(const GraphicsProbe&) = delete;

    // Before the first window is made: the platform's OpenGL set-up is not guarded
    // against two threads.
    void Wait();

private:
    std::thread thread_;
};
