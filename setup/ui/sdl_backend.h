#pragma once

#include <memory>
#include <string>

#include "setup/ui/backend.h"

namespace setup::ui {

// The backend of a real screen: one SDL2 window covering the screen, in which the main
// form paints itself (its canvas is the window's background) and every other form is a
// Dear ImGui window above it; message boxes are ImGui modal pop-ups. Null with a reason
// when there is no display.
// With `screenshot`, a picture of the window is saved there once the windows have been
// drawn, and the program then ends (the smoke test).
std::unique_ptr<Backend> CreateSdlBackend(std::string* error, const std::string& screenshot = "");

}  // namespace setup::ui
