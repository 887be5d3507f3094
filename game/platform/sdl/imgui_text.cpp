#include "game/platform/sdl/imgui_text.h"

#include <SDL.h>

#include <cctype>

#include "game/platform/encoding.h"

namespace b3 {

std::string PlainLabel(const std::string& cp1252) {
  std::string out;
  for (size_t i = 0; i < cp1252.size(); ++i) {
    if (cp1252[i] == '&') {
      if (i + 1 < cp1252.size() && cp1252[i + 1] == '&') out += cp1252[++i];
      continue;
    }
    out += cp1252[i];
  }
  return Cp1252ToUtf8(out);
}

char AccessKey(const std::string& cp1252) {
  for (size_t i = 0; i + 1 < cp1252.size(); ++i) {
    if (cp1252[i] != '&') continue;
    if (cp1252[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(cp1252[i + 1])));
  }
  return 0;
}

bool EnterPressed() {
  return ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
         ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false);
}

bool EscapePressed() { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false); }

char LetterPressed() {
  // The SDL backend of this ImGui version keeps its key states by scancode.
  for (int i = 0; i < 26; ++i)
    if (ImGui::IsKeyPressed(SDL_SCANCODE_A + i, false)) return static_cast<char>('A' + i);
  for (int i = 0; i < 9; ++i)
    if (ImGui::IsKeyPressed(SDL_SCANCODE_1 + i, false)) return static_cast<char>('1' + i);
  if (ImGui::IsKeyPressed(SDL_SCANCODE_0, false)) return '0';
  return 0;
}

void CentreNextWindow() {
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos(ImVec2(size.x / 2, size.y / 2), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
}

ImFont*& MonospaceFont() {
  static ImFont* font = nullptr;
  return font;
}

}  // namespace b3
