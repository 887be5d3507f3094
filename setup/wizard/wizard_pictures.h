#pragma once

#include <memory>

#include "setup/ui/canvas.h"

namespace setup {

// The picture at the left of the wizard's frame page ("WIZARDIMAGE"): a setup disk above
// a computer whose screen shows an install under way, on a blue evening sky. Made once.
std::shared_ptr<const ui::Canvas> WizardImage();
inline constexpr int kWizardImageWidth = 105;
inline constexpr int kWizardImageHeight = 217;

// The application's 32 x 32 icon: a computer with a setup disk before it. Pixels of
// kIconTransparent are not drawn.
std::shared_ptr<const ui::Canvas> ApplicationIcon();
inline constexpr ui::Rgb kIconTransparent = 0xFF00FF;

}  // namespace setup
