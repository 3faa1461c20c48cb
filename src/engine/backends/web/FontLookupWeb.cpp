// Fonts in the browser: the build preloads the file fontconfig finds for each pattern the
// program asks for (cmake/WebEngine.cmake) as /fonts/<pattern, other characters as '_'>.ttf.
#include <cctype>

#include "engine/io/Files.h"
#include "engine/ui/Font.h"

namespace engine {

std::string Font::FindSystemFont(const std::string& family) {
    std::string name = family;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    std::string path = "/fonts/" + name + ".ttf";
    return Files::Exists(path) ? path : std::string();
}

}  // namespace engine
