#pragma once

#include <string>
#include <vector>

namespace support {

/// A whole document around its libraries.
std::string ColladaDocument(const std::string& content);

/// A "source" of floats. It has an element for every `width` values, all of whose components are exposed.
std::string ColladaSource(const std::string& id, int width, const std::vector<float>& values);

/// The shape of a cucumber, which stands along z from -2 to 2 with a radius of 0.7, as the visual scene "MaxScene". Its
/// lower half follows the bone "root" and its upper half the bone "top", at the origin. It wears "textures/skin.png".
/// The document's animation takes two seconds: in the first, "top" bends by a quarter turn towards +x, and there it
/// stays. With an `upAxis` such as "Y_UP" the document is written in those axes, and says so, so that the game must
/// turn it back.
std::string BendingCucumber(const std::string& upAxis = "");

}  // namespace support
