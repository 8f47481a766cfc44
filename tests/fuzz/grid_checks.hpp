#pragma once
// Checks of a drawing that the fuzz targets make after every event or load.

#include "core/grid.hpp"

namespace tiva::fuzz {

// Whether a character of the grid is a byte that would end a line of its PIC file (10, 13, 26).
bool HoldsALineEnd(const core::Grid& grid);

}  // namespace tiva::fuzz
