#pragma once

#include "tovrin/demo/png_encoder.hpp"

#include <string_view>

namespace tovrin::demo {

enum class SkinPart { head, body, texture };

/// A player's skin as pixel art, the same for the same name: the face (8 × 8 art), the front of
/// the whole figure (16 × 32 art), or the 64 × 64 skin texture. The head is `size` pixels square,
/// the body `size` pixels tall and half as wide; `size` must be at least 1.
Picture skinPicture(std::string_view name, SkinPart part, int size);

} // namespace tovrin::demo
