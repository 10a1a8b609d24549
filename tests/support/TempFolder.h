#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace TestSupport {

// The repository's content folder; ctest passes the source tree in HUEDECK_SOURCE_DIR.
inline std::filesystem::path SourceContent() {
    const char* source = std::getenv("HUEDECK_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

// A fresh folder named after the running test, removed when the test ends.
class TempFolder {
public:
    TempFolder() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("huedeck-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;
};

} // namespace TestSupport
