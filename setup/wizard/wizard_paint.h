#pragma once

#include <string_view>

#include "setup/ui/canvas.h"
#include "setup/ui/font.h"

namespace setup {

// The picture box of the wizard's frame: a thin sunken edge, a teal fill 1 pixel in, and
// the wizard picture centred on it.
void PaintWizardPicture(ui::Canvas& canvas);

// The welcome box: its text word-wrapped, "&" shown as it is.
void PaintWelcomeText(ui::Canvas& canvas, std::string_view text, const ui::FontSpec& font);

// The 32 x 32 icon boxes: the application's icon at the top-left corner.
void PaintApplicationIcon(ui::Canvas& canvas);

}  // namespace setup
