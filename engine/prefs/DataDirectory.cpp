/*
 * Chooses the folder for the game's saved data and creates it on request. Resolve takes the first
 * source that is set: the flag, the game's own variable, the XDG data folder, then the home
 * folder. The first two are used as they stand; the others get the game's folder name appended.
 */
#include "engine/prefs/DataDirectory.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace Engine {

namespace {
constexpr std::string_view gameFolder = "huedeck";

// An unset variable and an empty one both read as empty, so callers need a single test.
std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

// HOME is missing in some service and cron environments; the account
// database still knows the home folder there.
std::filesystem::path HomeDirectory() {
    if (const auto home = Variable("HOME"); !home.empty()) return home;
    if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_dir != nullptr) {
        return account->pw_dir;
    }
    return {};
}
} // namespace

std::filesystem::path DataDirectory::Resolve(std::string_view flagValue) {
    if (!flagValue.empty()) return flagValue;
    if (const auto own = Variable("HUEDECK_DATA_DIR"); !own.empty()) return own;
    // An unset variable gives an empty path, which is not absolute, so it falls through just as a
    // relative one does.
    if (const std::filesystem::path xdg = Variable("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / gameFolder;
    return HomeDirectory() / ".local" / "share" / gameFolder;
}

bool DataDirectory::Create(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (std::filesystem::is_directory(directory)) return true;
    Log::Error("Cannot create the data folder " + directory.string() + ": " + error.message());
    return false;
}

} // namespace Engine
