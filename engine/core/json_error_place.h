#pragma once
// Where in a JSON text parsing stops: the path of the field being read ("size[0]", "eagles[2].speed"),
// so that a syntax error or an out-of-range number (1e999) in a level or settings file names its
// field like every other error of that file does.
#include <string>

namespace rm {

/// The field path at the first error in `text`, "document" when it lies outside every field.
std::string jsonErrorPlace(const std::string& text);
/// "field 'PATH': " for the first error in `text`, or "" when it lies outside every field.
std::string jsonErrorField(const std::string& text);

}  // namespace rm
