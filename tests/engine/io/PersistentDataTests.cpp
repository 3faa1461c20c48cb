/*
 * Checks which folder PersistentData::Directory names: an override if one is set, else one under
 * XDG_DATA_HOME, else one under HOME. Both the environment and the override belong to the whole
 * process, so the tests have to put them back.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/io/PersistentData.h"

using namespace engine;

namespace {

// Sets (or clears) an environment variable for one test and restores it afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // Copied, since setenv may invalidate what getenv returned. An empty old_ means the
        // variable was unset, and the destructor unsets it again.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object, as a literal does.
    const char* name_;
    std::optional<std::string> old_;
};

struct FolderCase {
    const char* xdgDataHome;  // nullptr: unset
    const char* home;
    const char* expected;
    friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << (c.xdgDataHome ? c.xdgDataHome : "(unset)"); }
};

class PersistentDataDefault : public ::testing::TestWithParam<FolderCase> {
protected:
    // An override left by another test would hide the environment.
    void SetUp() override { PersistentData::SetDirectory(""); }
};

TEST_P(PersistentDataDefault, FollowsTheXdgDataHome) {
    ScopedVariable xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
    ScopedVariable home("HOME", GetParam().home);
    EXPECT_EQ(PersistentData::Directory(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Environments, PersistentDataDefault, ::testing::Values(
    FolderCase{"/data/user", "/home/ann", "/data/user/spindrop"},
    FolderCase{"/data/user/", "/home/ann", "/data/user/spindrop"},
    FolderCase{nullptr, "/home/ann", "/home/ann/.local/share/spindrop"},
    FolderCase{"", "/home/ann", "/home/ann/.local/share/spindrop"},
    FolderCase{"relative/data", "/home/ann", "/home/ann/.local/share/spindrop"}));  // ignored, as XDG says

TEST(PersistentData, AnOverrideWinsUntilCleared) {
    ScopedVariable xdg("XDG_DATA_HOME", "/data/user");
    PersistentData::SetDirectory("/tmp/spindrop-test/");
    EXPECT_EQ(PersistentData::Directory(), "/tmp/spindrop-test");
    // Clearing also keeps the override out of later tests.
    PersistentData::SetDirectory("");
    EXPECT_EQ(PersistentData::Directory(), "/data/user/spindrop");
}

}  // namespace
