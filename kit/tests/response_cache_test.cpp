/*
 * Checks a cache that keeps response bodies as files in one folder, together with the file helpers
 * beneath it. A URL is turned into a file name by its digest, and tests reach that file either
 * through the cache's own write and read or directly through the helpers, which lets them plant
 * content the cache did not write. The cache cases cover naming, making the folder, sweeping up
 * old temporary files during a write, and the size limit. The last test is about choosing the base
 * folder and changes an environment variable of the whole process while it runs.
 */
#include "fs/files.hpp"
#include "support/temporary_folder.hpp"
#include "tovrin/response_cache.hpp"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>

namespace tovrin {
namespace {

TEST(ResponseCache, NamesFilesByTheSHA256OfTheURL) {
    testing::TemporaryFolder folder;
    const ResponseCache cache(folder.path());
    const std::string url = "https://api.tovrin.example/api/v1/network/status";
    const auto file = cache.file(url);
    EXPECT_EQ(file.parent_path(), folder.path());
    EXPECT_EQ(file, cache.file(url));
    const std::string name = file.filename();
    // A SHA-256 digest has 32 bytes, and two lower-case hex digits for each make 64 characters.
    EXPECT_EQ(name.size(), 64u);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos);
    // SHA-256 of the empty text, a published test vector.
    EXPECT_EQ(cache.file("").filename(),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(ResponseCache, QueryOrderAndValuesMakeDifferentFiles) {
    // Only names are compared here, so the folder does not have to exist.
    const ResponseCache cache("/nonexistent");
    const std::string base = "https://h/api/v1/players?";
    // The URL is hashed as plain text: the same parameters in another order count as another
    // request and get their own file.
    EXPECT_NE(cache.file(base + "q=a&limit=1"), cache.file(base + "limit=1&q=a"));
    EXPECT_NE(cache.file(base + "q=a"), cache.file(base + "q=b"));
}

TEST(ResponseCache, CreatesItsFolderAndKeepsWhatIsThere) {
    testing::TemporaryFolder folder;
    const auto directory = folder.path() / "a" / "b";
    {
        // Neither `a` nor `b` exists yet, so the constructor has to make the missing parent as
        // well. The scope ends this cache before the second one opens the same folder, which shows
        // that neither closing nor reopening empties it.
        const ResponseCache first(directory);
        EXPECT_TRUE(std::filesystem::is_directory(directory));
        ASSERT_TRUE(fs::replaceFile(first.file("u"), "{}"));
    }
    const ResponseCache second(directory);
    EXPECT_EQ(fs::readWholeFile(second.file("u")), "{}");
}

TEST(ResponseCache, AFolderThatCannotBeMadeIsIgnored) {
    testing::TemporaryFolder folder;
    ASSERT_TRUE(fs::replaceFile(folder.path() / "file", "x"));
    // `file` is a regular file, so no folder can be made below it, whatever the permissions. The
    // constructor does not report this; it shows when a file is written or read.
    const ResponseCache cache(folder.path() / "file" / "sorvid");
    EXPECT_FALSE(fs::replaceFile(cache.file("u"), "{}"));
    EXPECT_FALSE(fs::readWholeFile(cache.file("u")));
}

TEST(ResponseCache, ReplacingAFileLeavesNoTemporaryFiles) {
    testing::TemporaryFolder folder;
    const auto file = folder.path() / "answer";
    ASSERT_TRUE(fs::replaceFile(file, "old"));
    ASSERT_TRUE(fs::replaceFile(file, "new", true));
    EXPECT_EQ(fs::readWholeFile(file), "new");
    // Counts the entries of the folder: the single one is the answer itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(ResponseCache, WritingRemovesOnlyTemporaryFilesThatKilledWritersLeftOverAnHourAgo) {
    testing::TemporaryFolder folder;
    const ResponseCache cache(folder.path());
    const std::string digest = cache.file("http://127.0.0.1/other").filename();
    using namespace std::chrono_literals;
    // A name is swept only if it is a dot, a 64-digit digest, a dot and six letters or digits.
    // AbC12 has five, AbC1-3 holds a hyphen, and substr(1) leaves 63 digits. The digest belongs to
    // another URL than the one written below, so the sweep covers the whole folder.
    const struct {
        std::string name;
        std::chrono::minutes age;
        bool folder;
        bool removed;
    } entries[] = {
        {"." + digest + ".AbC123", 120min, false, true},
        {"." + digest + ".x9Y8z7", 61min, false, true},
        {"." + digest + ".Zz9yX8", 50min, false, false}, // a writer may be at work
        {"." + digest + ".AbC12", 120min, false, false}, // not a name the cache writes
        {"." + digest + ".AbC1-3", 120min, false, false},
        {digest + ".AbC123", 120min, false, false},
        {".notes.AbC123", 120min, false, false}, // not beside a cache file's name
        {"." + digest.substr(1) + ".AbC123", 120min, false, false},
        {digest, 120min, false, false}, // a cached body, however old
        {"." + digest + ".Qq1Qq1", 120min, true, false},
    };
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : entries) {
        const auto path = folder.path() / entry.name;
        // This entry has a fitting name and age but is a folder, and the sweep must leave it
        // alone.
        if (entry.folder) {
            std::filesystem::create_directory(path);
        } else {
            ASSERT_TRUE(fs::replaceFile(path, "partial"));
        }
        // The age is set last, because writing the content would renew the modification time.
        std::filesystem::last_write_time(path, now - entry.age);
    }

    // This write sets off the sweep; the entries above were planted without going through the
    // cache.
    ASSERT_TRUE(cache.write("http://127.0.0.1/status", "{}"));
    EXPECT_EQ(cache.read("http://127.0.0.1/status"), "{}");
    for (const auto& entry : entries) {
        EXPECT_EQ(std::filesystem::exists(folder.path() / entry.name), !entry.removed)
            << entry.name;
    }
}

TEST(ResponseCache, ABodyLargerThanItReadsIsNotKept) {
    testing::TemporaryFolder folder;
    const ResponseCache cache(folder.path());
    ASSERT_TRUE(cache.write("http://127.0.0.1/a", "old"));
    // The limit is inclusive: a body of maximumBodySize bytes is kept and one byte more is
    // refused. A refused write leaves the earlier body in place.
    EXPECT_FALSE(
        cache.write("http://127.0.0.1/a", std::string(ResponseCache::maximumBodySize + 1, 'x')));
    EXPECT_EQ(cache.read("http://127.0.0.1/a"), "old");
    const std::string largest(ResponseCache::maximumBodySize, 'y');
    ASSERT_TRUE(cache.write("http://127.0.0.1/a", largest));
    EXPECT_EQ(cache.read("http://127.0.0.1/a"), largest);
}

TEST(XDGBaseDirectory, FollowsTheVariableOnlyWhenItIsAbsolute) {
    const char* saved = std::getenv("XDG_CACHE_HOME");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_CACHE_HOME", "/var/cache/someone", 1);
    EXPECT_EQ(fs::xdgBaseDirectory("XDG_CACHE_HOME", ".cache"), "/var/cache/someone");
    // An empty or relative value counts as unset, and the folder falls back to .cache below HOME.
    // Without HOME there is nothing to compare with, so that check is skipped.
    for (const char* ignored : {"", "relative/cache"}) {
        setenv("XDG_CACHE_HOME", ignored, 1);
        if (!home.empty()) {
            EXPECT_EQ(fs::xdgBaseDirectory("XDG_CACHE_HOME", ".cache"),
                      std::filesystem::path(home) / ".cache");
        }
    }
    saved ? setenv("XDG_CACHE_HOME", saved, 1) : unsetenv("XDG_CACHE_HOME");
}

} // namespace
} // namespace tovrin
