#pragma once

namespace b3 {

// Results of the loaders of the catalogue files "d0.b3", "d1.b3", "d3.b3" and "d4.b3" (the
// standard terrain set has its own, TerrainSetError). A file that is too short is no error:
// it loads what it holds.
enum class CatalogueFileError : int {
  kOk = 0,
  kCannotOpen = 1,
};

}  // namespace b3
