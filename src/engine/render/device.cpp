/*
 * Opens, tracks and closes one SDL window with an OpenGL ES 3 context, all held in gDevice.
 * openDevice() brings up SDL video, the window, the context and then the shared GL resources, and
 * undoes the earlier steps when a later one fails. A size change travels as a flag: noteResized()
 * or toggleFullscreen() raises it, and takeResized() hands out the new size and clears it.
 * displayAvailable() is a probe to run before opening; once video is up it simply answers true.
 */
#include "engine/render/device.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/render/gl_resources.h"

namespace vetla::gfx {

namespace {
struct Device {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  DeviceMode mode = DeviceMode::Offscreen;
  bool fullscreen = false;
  bool resized = false;
  // Set once the exit handler is registered and never cleared, so closing and reopening the device
  // does not register closeDevice() again.
  bool exitHook = false;
};
Device gDevice;
WindowOptions gPreferences;

// SDL reads the driver hint while video starts, so it has to be set before SDL_InitSubSystem(). If
// video is already running, the current driver stays whatever mode is asked for.
bool initVideo(DeviceMode mode, std::string& error) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // Offscreen rendering never touches a display, whatever the environment says.
  if (mode == DeviceMode::Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Keeps SDL from turning touches into mouse events and the reverse, so one contact is not
  // reported twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  return true;
}
}  // namespace

void setWindowPreferences(const WindowOptions& options) { gPreferences = options; }
const WindowOptions& windowPreferences() { return gPreferences; }

// While a context exists, a further call succeeds at once and ignores its mode and options;
// closeDevice() has to run before they can change.
bool openDevice(DeviceMode mode, const WindowOptions& o, std::string& error) {
  if (gDevice.context) return true;
  if (!initVideo(mode, error)) return false;
  // SDL applies these attributes when it creates the window and context, so they must come first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (mode == DeviceMode::Window) {
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else {
    flags |= SDL_WINDOW_HIDDEN;
  }
  // Offscreen drawing goes to a framebuffer of its own; the window only carries the context.
  int w = mode == DeviceMode::Window ? o.width : 16, h = mode == DeviceMode::Window ? o.height : 16;
  gDevice.window = SDL_CreateWindow("Vetla", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!gDevice.window) {
    // The message is taken before the cleanup, since later SDL calls may replace it.
    error = std::string("SDL window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  gDevice.context = SDL_GL_CreateContext(gDevice.window);
  if (!gDevice.context) {
    error = std::string("OpenGL ES 3.0 context: ") + SDL_GetError();
    SDL_DestroyWindow(gDevice.window);
    gDevice.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  SDL_GL_MakeCurrent(gDevice.window, gDevice.context);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // Compares the first 11 characters: "OpenGL ES 3.2" passes, while "OpenGL ES 2.0" or a desktop
  // "4.6" string does not.
  if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
    error = std::string("no OpenGL ES 3 context (got ") + (version ? version : "nothing") + ")";
    closeDevice();
    return false;
  }
  if (mode == DeviceMode::Window) SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  gDevice.mode = mode;
  gDevice.fullscreen = o.fullscreen;
  if (!GlResources::create(error)) {
    closeDevice();
    return false;
  }
  if (!gDevice.exitHook) {
    gDevice.exitHook = true;
    std::atexit(closeDevice);
  }
  return true;
}

bool deviceOpen() { return gDevice.context != nullptr; }
DeviceMode deviceMode() { return gDevice.mode; }

// Works backwards through what was opened: GL objects need a current context to be deleted, and
// the context goes before its window. The null checks let it run on a half-opened or already
// closed device.
void closeDevice() {
  if (gDevice.context) {
    SDL_GL_MakeCurrent(gDevice.window, gDevice.context);
    GlResources::destroy();
    SDL_GL_DeleteContext(gDevice.context);
    gDevice.context = nullptr;
  }
  if (gDevice.window) {
    SDL_DestroyWindow(gDevice.window);
    gDevice.window = nullptr;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void swapWindow() {
  if (gDevice.window && gDevice.mode == DeviceMode::Window) SDL_GL_SwapWindow(gDevice.window);
}

void toggleFullscreen() {
  if (!gDevice.window || gDevice.mode != DeviceMode::Window) return;
  gDevice.fullscreen = !gDevice.fullscreen;
  SDL_SetWindowFullscreen(gDevice.window, gDevice.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  gDevice.resized = true;
}

// Gives the size in pixels, which on a high-DPI desktop can exceed the window size. Without a
// window, w and h keep their old values.
void drawableSize(int& w, int& h) {
  if (!gDevice.window) return;
  SDL_GL_GetDrawableSize(gDevice.window, &w, &h);
}

bool displayAvailable(std::string& why) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  // The forced driver is not tried here, so a bad choice shows up only in openDevice().
  if (forced && *forced) return true;  // the user chose the driver, offscreen included
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("no display could be opened (") + SDL_GetError() + ")";
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL can start successfully on a driver that shows no desktop window, so success alone is not
  // enough and the driver's name is checked too.
  bool real = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
              std::strcmp(driver, "evdev") != 0;
  if (!real) why = std::string("no display was found (SDL fell back to \"") + (driver ? driver : "?") + "\")";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return real;
}

// Reports a change once. Several changes between two calls merge into one, and without a window
// the flag stays raised for later.
bool takeResized(int& w, int& h) {
  if (!gDevice.resized || !gDevice.window) return false;
  gDevice.resized = false;
  drawableSize(w, h);
  return true;
}

void noteResized() { gDevice.resized = true; }

}  // namespace vetla::gfx
