/*
 * Paints the wizard's picture box, welcome box and icon boxes onto a canvas the caller supplies,
 * using the cached canvases from WizardImage and ApplicationIcon.
 */
#include "setup/wizard/wizard_paint.h"

#include "setup/wizard/wizard_pictures.h"

namespace setup {

void PaintWizardPicture(ui::Canvas& canvas) {
  const ui::Rect box = canvas.Bounds();
  canvas.Edge(box, true, 1);
  const ui::Rect inside = box.Inset(1);
  canvas.FillRect(inside, ui::kTeal);
  const auto picture = WizardImage();
  canvas.SetClip(inside);
  // The integer centring gives a negative offset when the picture is larger than the box; the clip
  // set above keeps it inside the edge.
  canvas.Blit(inside.left + (inside.width - picture->Width()) / 2,
              inside.top + (inside.height - picture->Height()) / 2, *picture);
  canvas.ResetClip();
}

void PaintWelcomeText(ui::Canvas& canvas, std::string_view text, const ui::FontSpec& font) {
  ui::DrawText(canvas, *ui::Font::Get(font), text, canvas.Bounds(), ui::kBlack,
               ui::kTextWordBreak | ui::kTextNoPrefix);
}

void PaintApplicationIcon(ui::Canvas& canvas) { canvas.Blit(0, 0, *ApplicationIcon(), kIconTransparent); }

}  // namespace setup
