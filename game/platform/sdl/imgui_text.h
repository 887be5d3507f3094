#pragma once

#include <imgui.h>

#include <string>

namespace b3 {

// What the ImGui windows need of the game's texts.

// A menu or control text without its access-key marks ("&&" is a plain "&"), in UTF-8.
std::string PlainLabel(const std::string& cp1252);
// Draws a text at a screen point with its access key underlined, as the desktop shows it.
void DrawAccessText(ImVec2 at, const std::string& cp1252);
// Underlines the access key of a text drawn at a screen point (nothing when it has none).
void UnderlineAccessKey(ImVec2 at, const std::string& cp1252);
// The access key of a text (the letter after a single "&"), upper case; 0 when none.
char AccessKey(const std::string& cp1252);
// True when Enter / Esc was pressed in this frame.
bool EnterPressed();
bool EscapePressed();
// The letter or digit pressed in this frame, upper case; 0 when none.
char LetterPressed();
// Keeps the next window in the middle of the game window.
void CentreNextWindow();
// A push button. The default one (what Enter presses) is filled brighter and framed in the
// text's green; the pointer over a button only tints it, so that hover never looks like
// the default.
bool DialogButton(const char* label, ImVec2 size, bool isDefault);
// The monospaced font (Courier New) loaded for dialogs that ask for it; null when none.
ImFont*& MonospaceFont();

}  // namespace b3
