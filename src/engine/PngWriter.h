#pragma once
// Writing pictures to PNG files (screenshots, level previews).

#include <string>

#include "engine/Texture.h"

namespace engine {

/// Writes `texture` to `path` as an 8-bit RGBA PNG with its top row first. False when the file
/// cannot be written.
bool WritePng(const Texture& texture, const std::string& path);

}  // namespace engine
