#pragma once

#include <memory>
#include <string>

#include "host/window/surface.h"

struct SDL_Window;

// What the real window system and the real adapter share.
namespace host {

/// Connects to the display on the first call, for the rest of the run. False when there is none, which that call
/// reports on standard error.
bool StartVideo();

/// A hidden window that can take a surface; null on failure.
std::shared_ptr<SDL_Window> CreateSdlWindow(const std::string& title, Size size);

/// Null when OpenGL 3.3 is not to be had, which is reported on standard error.
std::unique_ptr<Surface> CreateSdlSurface(std::shared_ptr<SDL_Window> window);

/// A surface that is never shown.
std::unique_ptr<Surface> CreateHiddenSurface();

/// Why StartVideo found no display, as it said on standard error; empty while it has not failed.
std::string MissingDisplayReason();

/// The driver's reason why the first window or surface that needed OpenGL 3.3 could not have it; empty while none has
/// failed.
std::string MissingOpenGlReason();
/// Where that was so, the version of OpenGL that the driver offers in its place, as "2.1 Mesa 22.3.6"; empty where it
/// could not make a context of any version, as when no driver can be loaded or the display offers no OpenGL.
std::string OfferedOpenGlVersion();

/// Tells the window's surface that the window has lost its picture and has to be drawn again.
void NoteExposed(SDL_Window* window);

/// Of a display of SDL's, in hertz; a usual rate when it tells none.
int RefreshRateOf(int display);

}  // namespace host
