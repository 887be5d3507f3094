#pragma once

#include <filesystem>
#include <memory>

#include "game/data/records.h"

namespace b3::datac {

// The records of a new installation: both sets with the defaults and the start values of
// content/records/records.tbl.
std::unique_ptr<RecordsSets> ReadFirstRecords(const std::filesystem::path& contentDir);

}  // namespace b3::datac
