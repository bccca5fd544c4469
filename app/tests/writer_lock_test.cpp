#include "tovrin/app/writer_lock.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

namespace tovrin::app {
namespace {

namespace fs = std::filesystem;

/// A scratch folder for a file and its lock, removed at the end.
struct Folder {
    fs::path path = fs::temp_directory_path() /
                    ("tovrin-writer-lock-" + std::to_string(std::random_device{}()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
    fs::path file() const { return path / "desktop.toml"; }
    fs::path lock() const { return path / ".desktop.toml.lock"; }
};

TEST(WriterLock, OneWriterHoldsItAtATimeAndTheOthersWaitOrAreToldAtOnce) {
    const Folder folder;
    {
        const auto held = WriterLock::take(folder.file());
        ASSERT_TRUE(held) << held.error();
        EXPECT_TRUE(fs::is_regular_file(folder.lock()));
        const auto other = WriterLock::tryTake(folder.file());
        ASSERT_TRUE(other) << other.error();
        EXPECT_FALSE(other->has_value()) << "taken twice";
    }
    // Let go with its holder; the lock file stays for the next writer.
    const auto after = WriterLock::tryTake(folder.file());
    ASSERT_TRUE(after) << after.error();
    EXPECT_TRUE(after->has_value());
    EXPECT_TRUE(fs::is_regular_file(folder.lock()));
}

TEST(WriterLock, TakesItsFolderWhenMissingAndOnlyARegularFileAsItsLock) {
    const struct {
        std::string name;
        std::function<void(const Folder&)> make;
        /// Empty when the lock is taken, else what the refusal says after the lock's path.
        std::string refused;
    } cases[] = {
        {"nothing", [](const Folder&) {}, ""},
        {"a missing folder", [](const Folder& folder) { fs::remove(folder.path); }, ""},
        {"a regular file", [](const Folder& folder) { std::ofstream(folder.lock()) << "x"; }, ""},
        {"a symbolic link",
         [](const Folder& folder) {
             std::ofstream(folder.path / "elsewhere") << "x";
             fs::create_symlink(folder.path / "elsewhere", folder.lock());
         },
         ", the lock that keeps other programs from changing desktop.toml meanwhile, is a "
         "symbolic link: remove it, so nothing is written"},
        {"a named pipe",
         [](const Folder& folder) { ASSERT_EQ(::mkfifo(folder.lock().c_str(), 0600), 0); },
         ", the lock that keeps other programs from changing desktop.toml meanwhile, is not a "
         "regular file: remove it, so nothing is written"},
        {"a folder", [](const Folder& folder) { fs::create_directory(folder.lock()); },
         ", the lock that keeps other programs from changing desktop.toml meanwhile, cannot be "
         "opened: Is a directory, so nothing is written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Folder folder;
        c.make(folder);
        const auto lock = WriterLock::take(folder.file());
        if (c.refused.empty()) {
            EXPECT_TRUE(lock) << lock.error();
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.lock())));
        } else if (lock) {
            ADD_FAILURE() << "taken";
        } else {
            EXPECT_EQ(lock.error(), folder.lock().string() + c.refused);
        }
    }
}

} // namespace
} // namespace tovrin::app
