#pragma once
// A fresh folder for one test, removed with everything in it when the test ends. It lives under
// $SPINDROP_TEST_HOME when that is set (scripts/test sets it inside the build folder), otherwise
// under the system's temporary folder; never under the real home.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class TempDirectory {
public:
    TempDirectory() {
        const char* base = std::getenv("SPINDROP_TEST_HOME");
        std::filesystem::path root = base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(root);
        std::string pattern = (root / "spindrop-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data())) path_ = name.data();
    }
    ~TempDirectory() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    /// The folder's path (no trailing slash); empty if it could not be made.
    const std::string& Path() const { return path_; }
    /// Path of `name` inside the folder.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace testsupport
