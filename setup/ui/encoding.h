#pragma once

#include <string>
#include <string_view>

namespace setup::ui {

// The setup program keeps its texts in Windows-1252, as the setup data carries them.
// They become UTF-8 only at the edge: on screen, in the transcript, in host paths.
std::string Cp1252ToUtf8(std::string_view text);

// Characters that Windows-1252 cannot hold become "?".
std::string Utf8ToCp1252(std::string_view text);

}  // namespace setup::ui
