// Fonts in the browser: the build preloads the files fontconfig finds for the families the game
// asks for (cmake/WebEngine.cmake) as /fonts/<family>.ttf.
#include "engine/io/Files.h"
#include "engine/ui/Font.h"

namespace engine {

std::string Font::FindSystemFont(const std::string& family) {
    std::string path = "/fonts/" + family + ".ttf";
    return Files::Exists(path) ? path : std::string();
}

}  // namespace engine
