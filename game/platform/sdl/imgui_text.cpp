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

namespace {

// The text without its access-key marks and the index of its access key in it (npos: none).
std::string PlainCp1252(const std::string& cp1252, size_t* key) {
  std::string plain;
  *key = std::string::npos;
  for (size_t i = 0; i < cp1252.size(); ++i) {
    if (cp1252[i] == '&' && i + 1 < cp1252.size()) {
      if (cp1252[i + 1] != '&' && *key == std::string::npos) {
        *key = plain.size();
        continue;
      }
      if (cp1252[i + 1] == '&') ++i;
    }
    plain += cp1252[i];
  }
  return plain;
}

}  // namespace

void UnderlineAccessKey(ImVec2 at, const std::string& cp1252) {
  size_t key;
  const std::string plain = PlainCp1252(cp1252, &key);
  if (key == std::string::npos || key >= plain.size()) return;
  // Unrounded widths: ImGui::CalcTextSize rounds up to a whole pixel, which moves the line
  // off its letter.
  ImFont* font = ImGui::GetFont();
  const auto width = [&](const std::string& cp) {
    return font->CalcTextSizeA(ImGui::GetFontSize(), FLT_MAX, 0.0f, Cp1252ToUtf8(cp).c_str()).x;
  };
  const float x0 = at.x + width(plain.substr(0, key));
  const float x1 = x0 + width(plain.substr(key, 1));
  // The font's ascent is in the pixels it was made at; the window may draw it smaller.
  const float y = at.y + font->Ascent * ImGui::GetFontSize() / font->FontSize + 1;
  ImGui::GetWindowDrawList()->AddLine(ImVec2(x0, y), ImVec2(x1, y), ImGui::GetColorU32(ImGuiCol_Text), 1.0f);
}

void DrawAccessText(ImVec2 at, const std::string& cp1252) {
  size_t key;
  ImGui::GetWindowDrawList()->AddText(at, ImGui::GetColorU32(ImGuiCol_Text),
                                      Cp1252ToUtf8(PlainCp1252(cp1252, &key)).c_str());
  UnderlineAccessKey(at, cp1252);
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
  // Always: a window that sizes itself (a property sheet changing pages) stays centred.
  ImGui::SetNextWindowPos(ImVec2(size.x / 2, size.y / 2), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
}

ImFont*& MonospaceFont() {
  static ImFont* font = nullptr;
  return font;
}

bool DialogButton(const char* label, ImVec2 size, bool isDefault) {
  if (!isDefault) return ImGui::Button(label, size);
  const ImGuiStyle& style = ImGui::GetStyle();
  ImGui::PushStyleColor(ImGuiCol_Button, style.Colors[ImGuiCol_ButtonActive]);
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, style.Colors[ImGuiCol_ButtonActive]);
  ImGui::PushStyleColor(ImGuiCol_Border, style.Colors[ImGuiCol_Text]);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 2.0f);
  const bool pressed = ImGui::Button(label, size);
  ImGui::PopStyleVar();
  ImGui::PopStyleColor(3);
  return pressed;
}

}  // namespace b3
