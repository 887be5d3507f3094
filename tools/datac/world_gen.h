#pragma once

#include <filesystem>

#include "game/data/world.h"

namespace b3::datac {

// A world from its readable source (content/worlds/*.txt).
World BuildWorld(const std::filesystem::path& source);

}  // namespace b3::datac
