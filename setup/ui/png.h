#pragma once

#include <string>

#include "setup/ui/canvas.h"

namespace setup::ui {

// Writes a canvas as an 8-bit RGB PNG file (screenshots of the setup program's windows).
bool WritePng(const Canvas& canvas, const std::string& path, std::string* error);

}  // namespace setup::ui
