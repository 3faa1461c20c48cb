// Ads settings files (--ads-settings FILE, the MobileAdsSettings asset): any text is read as
// settings or refused with a reason naming the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "ads/MobileAdsSettings.h"
#include "engine/io/Json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzsupport::Check;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto settings = Tarnwick::MobileAdsSettings::FromJson(engine::JsonNode::Parse(text), "ads.json", error);
    Check(settings.has_value() == error.empty(), "settings, or a reason and no settings");
    Check(settings || error.starts_with("ads.json"), "the reason names the file");
    return 0;
}
