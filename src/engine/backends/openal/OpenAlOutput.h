#pragma once
// The OpenAL sound device (OpenAL Soft on desktop): one OpenAL source per playing sound, one
// buffer per clip while any source uses it.

#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace engine {

/// Opens the default sound device; none, with the reason in `failure`, when there is no
/// device or it makes no sound (OpenAL Soft's "No Output" device).
std::unique_ptr<AudioOutput> OpenOpenAlOutput(std::string& failure);

}  // namespace engine
