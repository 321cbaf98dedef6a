#pragma once

#include <cstdint>
#include <optional>

#include "host/graphics/device.h"

// What the vertices of a draw have in common, by which a simpler program can be chosen. There must be at least one.
namespace host {

/// Their colour, where all have the same.
std::optional<uint32_t> CommonColour(const Geometry& geometry);

/// Whether they are a plain list of triangles in which u grows with x and v with y: pictures that are neither turned
/// nor mirrored.
bool IsUpright(const Geometry& geometry);

}  // namespace host
