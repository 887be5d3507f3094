#pragma once

#include <imgui.h>

#include <string>

namespace b3 {

// What the ImGui windows need of the game's texts.

// A menu or control text without its access-key marks ("&&" is a plain "&"), in UTF-8.
std::string PlainLabel(const std::string& cp1252);
// The access key of a text (the letter after a single "&"), upper case; 0 when none.
char AccessKey(const std::string& cp1252);
// True when Enter / Esc was pressed in this frame.
bool EnterPressed();
bool EscapePressed();
// The letter or digit pressed in this frame, upper case; 0 when none.
char LetterPressed();
// Puts the next window in the middle of the screen (the first time it shows).
void CentreNextWindow();
// The monospaced font (Courier New) loaded for dialogs that ask for it; null when none.
ImFont*& MonospaceFont();

}  // namespace b3
