// Colour markup of UI texts. The runs never hold more text than the input (markup only goes
// away), and neighbouring runs differ in colour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/ui/TextMarkup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<engine::TextRun> runs = engine::ParseColorMarkup(text);
    std::size_t shown = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        shown += runs[i].text.size();
        if (i > 0)
            fuzzsupport::Check(runs[i].hasColor != runs[i - 1].hasColor || !(runs[i].color == runs[i - 1].color),
                               "neighbouring runs differ in colour");
    }
    fuzzsupport::Check(shown <= size, "the runs hold no more text than the input");
    return 0;
}
