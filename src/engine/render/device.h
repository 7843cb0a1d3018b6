// The process's one GL device: an SDL window with an OpenGL ES 3.0 context, either shown on the
// desktop or made with SDL's offscreen driver (EGL, no X server) for screenshots and tests.
#pragma once

#include <string>

namespace vetla::gfx {

enum class DeviceMode { Window, Offscreen };

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
};

// What the desktop window should be like when it opens (the command line sets these).
void setWindowPreferences(const WindowOptions& options);
const WindowOptions& windowPreferences();

// Opens the device once per process; later calls return whether it is open. On failure `error`
// says why (no display, no EGL, no ES 3.0).
bool openDevice(DeviceMode mode, const WindowOptions& options, std::string& error);
bool deviceOpen();
DeviceMode deviceMode();
// Frees GL objects, the context and the window. Also runs at exit.
void closeDevice();

// Window mode only.
void swapWindow();
void toggleFullscreen();
void drawableSize(int& w, int& h);

// Whether a desktop window can be opened at all; `why` explains when it cannot.
bool displayAvailable(std::string& why);
// Made true by the display back end when the window's drawable changed size.
bool takeResized(int& w, int& h);
void noteResized();

}  // namespace vetla::gfx
