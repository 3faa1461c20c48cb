#pragma once
// Clips the drawing and the pointer hits of everything below it to its object's UI rectangle
// (as an axis-aligned screen rectangle): the viewport of a scroll view.

#include "engine/scene/Component.h"

namespace engine {

class RectMask : public ComponentOf<RectMask> {};

}  // namespace engine
