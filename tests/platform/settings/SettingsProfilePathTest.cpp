// Where the profile goes: XDG_DATA_HOME when it is absolute, else under $HOME; the
// directory is created.
#include "SettingsTestFiles.h"
#include "platform/settings/ProfilePath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace engine {
namespace {

using namespace settings_test;

// Sets or unsets one environment variable for the scope, then restores it.
class EnvVar {
public:
    // Only the pointer to the name is kept, so the name must outlive the object; the string
    // literals used below do.
    EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsProfilePath, FollowsXdgDataHomeThenHomeAndCreatesTheDirectory) {
    TempDir dir;
    const std::string xdg = (dir / "xdg").string();
    const std::string home = (dir / "home").string();
    struct Case {
        std::optional<std::string> xdgDataHome;
        fs::path expected;
    };
    // An unset, an empty and a relative XDG_DATA_HOME all lead to the same path under HOME.
    const std::vector<Case> cases = {
        {xdg, dir / "xdg" / "arena" / "profile.sqlite"},
        {std::nullopt, dir / "home" / ".local" / "share" / "arena" / "profile.sqlite"},
        {"", dir / "home" / ".local" / "share" / "arena" / "profile.sqlite"},
        {"relative/data", dir / "home" / ".local" / "share" / "arena" / "profile.sqlite"},
    };
    const EnvVar homeVar("HOME", home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgDataHome.value_or("<unset>"));
        // Restored at the end of each pass, so no case sees the value of the one before.
        const EnvVar xdgVar("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(defaultProfilePath(), c.expected);
        // The call above has to come first, as it creates the directory. The last two cases find
        // the one the second case made.
        EXPECT_TRUE(fs::is_directory(c.expected.parent_path()));
    }
}

} // namespace
} // namespace engine
