// Whatever stands at the name of a cache file or of a keychain file: only a regular file of a
// bounded size is read, and nothing found there (a pipe without a writer, a device) makes a read
// wait; the keychain's folder and files must belong to the user.

#include "fs/files.hpp"
#include "support/demo_client.hpp"
#include "support/temporary_folder.hpp"
#include "tovrin/api.hpp"
#include "tovrin/credentials.hpp"
#include "tovrin/file_keychain.hpp"
#include "tovrin/response_cache.hpp"

#include <cstring>
#include <expected>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <iostream>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace tovrin {
namespace {

using Outcome = std::expected<std::string, std::string>;

/// Runs `read` on a thread of its own. A read that waits (on a pipe without a writer) fails the
/// test instead of hanging it: after a bound far beyond any read of a file, the pipe's other end
/// is opened and closed, which lets the read return.
[[nodiscard]] Outcome readWithoutWaiting(const std::filesystem::path& file,
                                         const std::function<Outcome()>& read) {
    auto outcome = std::async(std::launch::async, read);
    if (outcome.wait_for(std::chrono::seconds{30}) != std::future_status::ready) {
        ADD_FAILURE() << "reading " << file << " waited for a writer";
        if (const int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) {
            ::close(writer);
        }
    }
    return outcome.get();
}

bool writeFile(const std::filesystem::path& file, std::string_view content) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const bool written =
        ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    return ::close(fd) == 0 && written;
}

/// A socket file at `file`, bound at a short name first (socket addresses hold 108 bytes), then
/// moved.
bool makeSocket(const std::filesystem::path& file) {
    const auto shortName = file.parent_path() / "s";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (shortName.string().size() >= sizeof address.sun_path) {
        return false;
    }
    shortName.string().copy(address.sun_path, sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) {
        ::close(fd); // the socket file stays
    }
    return bound && ::chmod(shortName.c_str(), 0600) == 0 &&
           ::rename(shortName.c_str(), file.c_str()) == 0;
}

/// Something to put at a file's name, for a reader that takes at most `limit` bytes. `make` says
/// whether this machine could make it (a device needs the right to make one).
struct Kind {
    std::string name;
    std::function<bool(const std::filesystem::path& file, std::size_t limit)> make;
    /// How many bytes a reader reads from it, or nothing when it reads nothing.
    std::function<std::optional<std::size_t>(std::size_t limit)> reads;
    /// What the keychain says of it when it reads nothing.
    std::string keychainSays;
};

/// Every kind; the symbolic link leads to the regular file `elsewhere`.
std::vector<Kind> kinds(const std::filesystem::path& elsewhere) {
    const auto none = [](std::size_t) { return std::optional<std::size_t>(); };
    return {
        {"a regular file", [](const auto& file, std::size_t) { return writeFile(file, "x.y-z"); },
         [](std::size_t) { return std::optional<std::size_t>(5); }, ""},
        {"a regular file of the largest size read",
         [](const auto& file, std::size_t limit) {
             return writeFile(file, std::string(limit, 't'));
         },
         [](std::size_t limit) { return std::optional(limit); }, ""},
        {"a regular file one byte larger",
         [](const auto& file, std::size_t limit) {
             return writeFile(file, std::string(limit + 1, 't'));
         },
         none, "holds 16385 bytes, more than the 16384 an item may hold"},
        {"a sparse file of 1 GiB",
         [](const auto& file, std::size_t) {
             return writeFile(file, "") && ::truncate(file.c_str(), off_t{1} << 30) == 0;
         },
         none, "holds 1073741824 bytes, more than the 16384 an item may hold"},
        {"a named pipe without a writer",
         [](const auto& file, std::size_t) { return ::mkfifo(file.c_str(), 0600) == 0; }, none,
         "is a named pipe, not a regular file"},
        {"a folder", [](const auto& file, std::size_t) { return ::mkdir(file.c_str(), 0700) == 0; },
         none, "is a folder, not a regular file"},
        {"a symbolic link to a regular file",
         [elsewhere](const auto& file, std::size_t) {
             return ::symlink(elsewhere.c_str(), file.c_str()) == 0;
         },
         none, "is a symbolic link"},
        {"a character device (/dev/null's)",
         [](const auto& file, std::size_t) {
             return ::mknod(file.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
         },
         none, "is a device, not a regular file"},
        {"a socket", [](const auto& file, std::size_t) { return makeSocket(file); }, none,
         "is not a regular file"},
    };
}

TEST(FileKinds, OnlyARegularFileOfBoundedSizeIsReadAsACachedBodyOrAToken) {
    testing::TemporaryFolder root;
    const auto elsewhere = root.path() / "elsewhere";
    ASSERT_TRUE(writeFile(elsewhere, "followed-token"));
    const ResponseCache cache(root.path() / "sorvid");
    ASSERT_EQ(::mkdir((root.path() / "keychain").c_str(), 0700), 0);
    const auto keychain = std::make_shared<FileKeychain>(root.path() / "keychain");

    int made = 0;
    for (const auto& kind : kinds(elsewhere)) {
        SCOPED_TRACE(kind.name);
        const std::string url = "http://127.0.0.1/api/v1/" + kind.name;
        const std::string service = "service of " + kind.name;

        // The cache: a body, or none.
        const auto cacheFile = cache.file(url);
        if (!kind.make(cacheFile, ResponseCache::maximumBodySize)) {
            std::cout << kind.name << " cannot be made here: " << std::strerror(errno) << '\n';
            continue;
        }
        ++made;
        const auto body = readWithoutWaiting(cacheFile, [&]() -> Outcome {
            auto read = cache.read(url);
            return read ? Outcome(std::move(*read)) : std::unexpected(std::string("no body"));
        });
        const auto expected = kind.reads(ResponseCache::maximumBodySize);
        EXPECT_EQ(body.has_value(), expected.has_value());
        if (body && expected) {
            EXPECT_EQ(body->size(), *expected);
        }

        // The keychain: an item, or a failure that says why; either way the same token is loaded.
        const auto keychainFile = keychain->file(service);
        ASSERT_TRUE(kind.make(keychainFile, Keychain::maximumItemSize));
        const auto item = readWithoutWaiting(keychainFile, [&]() -> Outcome {
            auto found = keychain->find(service);
            if (!found) {
                return std::unexpected(found.error().description);
            }
            return *found ? Outcome(std::move(**found)) : std::unexpected(std::string("no item"));
        });
        const auto expectedItem = kind.reads(Keychain::maximumItemSize);
        if (expectedItem) {
            ASSERT_TRUE(item) << item.error();
            EXPECT_EQ(item->size(), *expectedItem);
        } else {
            ASSERT_FALSE(item) << item->size() << " bytes";
            EXPECT_NE(item.error().find(keychainFile.string()), std::string::npos) << item.error();
            EXPECT_NE(item.error().find(kind.keychainSays), std::string::npos) << item.error();
        }
        const auto token = readWithoutWaiting(keychainFile, [&]() -> Outcome {
            auto loaded = Credentials(service, keychain).token();
            return loaded ? Outcome(std::move(*loaded)) : std::unexpected(std::string("no token"));
        });
        EXPECT_EQ(token.value_or("no token"), item.value_or("no token"));
    }
    EXPECT_GE(made, 8); // all but the device, which needs the right to make one
}

TEST(FileKinds, FoldersAboveTheFileMayBeSymbolicLinks) {
    testing::TemporaryFolder root;
    std::filesystem::create_directories(root.path() / "real" / "cache");
    ASSERT_EQ(::mkdir((root.path() / "real" / "keychain").c_str(), 0700), 0);
    std::filesystem::create_directory_symlink(root.path() / "real", root.path() / "linked");

    const ResponseCache cache(root.path() / "linked" / "cache");
    ASSERT_TRUE(cache.write("http://127.0.0.1/a", "body"));
    EXPECT_EQ(cache.read("http://127.0.0.1/a"), "body");

    const FileKeychain keychain(root.path() / "linked" / "keychain");
    ASSERT_TRUE(keychain.add("service", "token"));
    const auto found = keychain.find("service");
    ASSERT_TRUE(found) << found.error().description;
    EXPECT_EQ(*found, "token");
}

TEST(FileKinds, AReadStopsAtItsLimitWhenTheFileGrowsAfterItWasOpened) {
    testing::TemporaryFolder root;
    const auto file = root.path() / "growing";
    ASSERT_TRUE(writeFile(file, std::string(100, 'a')));
    auto opened = fs::openRegularFile(AT_FDCWD, file, file);
    ASSERT_TRUE(opened) << opened.error().description;
    {
        const int appender = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        ASSERT_GE(appender, 0);
        ASSERT_EQ(::write(appender, "more", 4), 4);
        ::close(appender);
    }
    const auto content = fs::readAll(*opened, 100);
    ASSERT_FALSE(content) << content->size() << " bytes";
    EXPECT_EQ(content.error().reason, fs::ReadError::Reason::tooLarge);
    EXPECT_EQ(content.error().description, file.string() + " holds more than 100 bytes");
}

TEST(FileKinds, APipeAtTheCacheFileLetsAClientWithoutNetworkAnswerAtOnce) {
    testing::DemoClient demo;
    const auto file = demo.cache.file(demo.service.baseURL() + "network/status");
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    demo.service.stop();
    const auto answer = readWithoutWaiting(file, [&]() -> Outcome {
        auto status = demo.client.send(API::networkStatus());
        return status ? Outcome("a status") : std::unexpected(status.error().message());
    });
    ASSERT_FALSE(answer);
    EXPECT_TRUE(answer.error().starts_with("Could not connect to the server")) << answer.error();
}

/// A user that is not the one running, and the name messages give it: nobody, if the system has
/// one.
struct OtherUser {
    uid_t uid;
    std::string named;
};

std::optional<OtherUser> otherUser() {
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr || nobody->pw_uid == ::geteuid()) {
        return std::nullopt;
    }
    return OtherUser{nobody->pw_uid, "nobody (uid " + std::to_string(nobody->pw_uid) + ")"};
}

TEST(FileOwners, AKeychainFolderOrItemOfAnotherUserIsRefusedNamingWhoseItIs) {
    const auto other = otherUser();
    if (::geteuid() != 0 || !other) {
        GTEST_SKIP() << "giving a file to another user needs root and a user nobody";
    }
    const std::string you = ::getpwuid(::geteuid())->pw_name;
    const struct {
        std::string given; ///< what belongs to the other user
        bool folder;
        bool item;
        std::string refusal; ///< {folder} and {item} stand for the paths
    } cases[] = {
        {"the folder", true, false,
         "the folder {folder} belongs to OTHER, not to you (YOU), so the items in it are not used: "
         "make it yours with `sudo chown -R YOU {folder}`, or have it removed"},
        {"the item", false, true,
         "{item} belongs to OTHER, not to you (YOU), so the item in it is not used: make it yours "
         "with `sudo chown YOU {item}`, or have it removed"},
        {"both", true, true, "the folder {folder} belongs to OTHER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        testing::TemporaryFolder root;
        const auto folder = root.path() / "keychain";
        const auto keychain = std::make_shared<FileKeychain>(folder);
        ASSERT_TRUE(keychain->add("service", "token"));
        const auto item = keychain->file("service");
        std::string refusal = c.refusal;
        for (const auto& [name, value] :
             {std::pair<std::string, std::string>{"{folder}", folder.string()},
              {"{item}", item.string()},
              {"OTHER", other->named},
              {"YOU", you}}) {
            for (auto at = refusal.find(name); at != std::string::npos;
                 at = refusal.find(name, at + value.size())) {
                refusal.replace(at, name.size(), value);
            }
        }
        for (const auto& [given, path] : {std::pair{c.folder, folder}, std::pair{c.item, item}}) {
            if (given) {
                ASSERT_EQ(::chown(path.c_str(), other->uid, static_cast<gid_t>(-1)), 0) << path;
            }
        }

        const auto found = keychain->find("service");
        ASSERT_FALSE(found) << "the token was read";
        EXPECT_TRUE(found.error().description.starts_with(refusal)) << found.error().description;
        EXPECT_EQ(Credentials("service", keychain).token(), std::nullopt);
        // Nothing is stored into a folder of another user's either.
        if (c.folder) {
            const auto added = keychain->add("service", "token-2");
            ASSERT_FALSE(added);
            EXPECT_TRUE(added.error().description.starts_with(
                "the folder " + folder.string() + " belongs to " + other->named + ", not to you (" +
                you + "), so no item is stored in it"))
                << added.error().description;
        }

        // Given back, both are the user's and the token reads.
        for (const auto& path : {folder, item}) {
            ASSERT_EQ(::chown(path.c_str(), ::geteuid(), static_cast<gid_t>(-1)), 0) << path;
        }
        const auto again = keychain->find("service");
        ASSERT_TRUE(again) << again.error().description;
        EXPECT_EQ(*again, "token");
    }
}

} // namespace
} // namespace tovrin
