#pragma once
// Where in a JSON text parsing stops: the path of the field being read ("size[0]", "eagles[2].speed"),
// so that a syntax error or an out-of-range number in a level file names its field like every
// other level error does.
#include <string>

namespace rm {

/// The field path at the first error in `text`, "document" when it lies outside every field.
std::string jsonErrorPlace(const std::string& text);

}  // namespace rm
