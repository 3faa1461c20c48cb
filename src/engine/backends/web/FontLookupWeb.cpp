// Fonts in the browser: the build preloads one font file, the one fontconfig finds for the game's
// display font (cmake/WebEngine.cmake), as /fonts/<pattern, other characters as '_'>.ttf. Every
// family asked for gets that font when it has no file of its own: a page does not download a
// second font for texts that have none set.
#include <cctype>

#include "engine/io/Files.h"
#include "engine/ui/Font.h"

namespace engine {

std::string Font::FindSystemFont(const std::string& family) {
    std::string name = family;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    std::string path = "/fonts/" + name + ".ttf";
    if (Files::Exists(path)) return path;
    for (const DirectoryEntry& entry : Files::List("/fonts"))
        if (!entry.isDirectory && entry.name.ends_with(".ttf")) return entry.path;
    return std::string();
}

}  // namespace engine
