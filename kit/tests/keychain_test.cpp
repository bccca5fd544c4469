// The keychain backends and the credentials store over them. The Secret Service cases run on a
// private session bus with a throwaway keyring (kit/tests/support/with_secret_service).

// For secret_service_encode_dbus_secret, with which a test unlocks the throwaway keyring.
#define SECRET_API_SUBJECT_TO_CHANGE

#include "keychain/secret_item_schema.hpp"
#include "support/private_secret_service.hpp"
#include "support/temporary_folder.hpp"
#include "tovrin/build_settings.hpp"
#include "tovrin/credentials.hpp"
#include "tovrin/file_keychain.hpp"
#include "tovrin/secret_service_keychain.hpp"
#include "tovrin/user_keychain.hpp"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <libsecret/secret.h>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <sys/stat.h>

namespace tovrin {
namespace {

using namespace std::string_literals;

} // namespace

// Readable failures: found through the error type's namespace.
void PrintTo(const KeychainError& error, std::ostream* out) {
    *out << "KeychainError(" << static_cast<int>(error.reason) << ", \"" << error.description
         << "\")";
}
// Covers the results of both look-ups and writes: a write carries no value and prints as done,
// while a look-up carries an optional that may be empty. A type T that is neither void nor an
// optional would not fit the double dereference at the end.
template <class T>
void PrintTo(const std::expected<T, KeychainError>& outcome, std::ostream* out) {
    // The error is handled first, since reading the value of a failed result is undefined.
    if (!outcome) {
        PrintTo(outcome.error(), out);
    } else if constexpr (std::is_void_v<T>) {
        *out << "done";
    } else if (!*outcome) {
        *out << "no item";
    } else {
        *out << ::testing::PrintToString(**outcome);
    }
}

namespace {

/// A service name no other test uses, since the private keyring lives as long as the test run.
std::string uniqueService(std::string_view purpose) {
    // Static, so the generator is seeded once per process and successive calls draw successive
    // numbers. Two calls with the same purpose thus get different services.
    static std::mt19937_64 random{std::random_device{}()};
    return std::string(build_settings::applicationIdentifier) + ".test." + std::string(purpose) +
           "." + std::to_string(random());
}

/// The bytes of the item of `service`; a failed look-up fails the test.
std::optional<std::string> itemOf(const Keychain& keychain, std::string_view service) {
    auto found = keychain.find(service);
    // A fatal check is not possible in a function that returns a value, so a failed look-up is
    // recorded here and then reported as no item. A caller that expects no item passes its own
    // comparison, but the test still fails.
    EXPECT_TRUE(found) << found.error().description;
    return found ? *found : std::nullopt;
}

mode_t modeOf(const std::filesystem::path& path) {
    // Zeroed, so that a failed stat yields mode 0 and not leftover memory.
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Keeps the permission bits and drops the file type: a regular file's 0100600 becomes 0600.
    return info.st_mode & 07777;
}

// The folder is declared before the keychain because the keychain's path is made from it. Members
// are built in this order and destroyed in reverse, so the folder also outlives the fixture's hold
// on the keychain.
struct FileBackend {
    testing::TemporaryFolder folder;
    std::shared_ptr<const Keychain> keychain =
        std::make_shared<FileKeychain>(folder.path() / "keychain");
    // The file store needs nothing from the environment, so its tests run everywhere. A backend
    // that does need something returns the reason it cannot run.
    static std::optional<std::string> missing() { return std::nullopt; }
};

struct SecretServiceBackend {
    std::shared_ptr<const Keychain> keychain = std::make_shared<SecretServiceKeychain>();
    static std::optional<std::string> missing() { return testing::privateSecretServiceMissing(); }
};

// Runs the same tests over each backend, so whatever they check is a promise of the Keychain
// interface and not of one store. A backend supplies a `keychain` member and a static `missing()`.
template <class Backend>
class KeychainBackend : public ::testing::Test {
protected:
    void SetUp() override {
        if (const auto missing = Backend::missing()) {
            // A backend that is absent normally skips its tests. In a run that must cover
            // everything the same absence is a failure, so that skipped tests cannot pass for
            // success. Either way the test body does not run.
            if (testing::mustRunEverything()) {
                FAIL() << *missing;
            }
            GTEST_SKIP() << *missing;
        }
    }

    // Built anew for each test, which gives the file store an empty folder every time. The Secret
    // Service has one keyring for the whole run, hence the unique service names in the tests.
    Backend backend_;
    // Refers into `backend_`, so it has to be declared after it.
    const std::shared_ptr<const Keychain>& keychain_ = backend_.keychain;
};

using Backends = ::testing::Types<FileBackend, SecretServiceBackend>;
// GoogleTest asks this class for the name of each type and puts it in the suite's name, in place
// of a bare index. A further backend needs its own branch here, or it would be called
// SecretService as well.
class BackendNames {
public:
    template <class Backend>
    static std::string GetName(int) {
        return std::is_same_v<Backend, FileBackend> ? "FileStore" : "SecretService";
    }
};
TYPED_TEST_SUITE(KeychainBackend, Backends, BackendNames);

// A missing item is an ordinary outcome and not an error: the look-up succeeds with nothing in it,
// and deleting succeeds too.
TYPED_TEST(KeychainBackend, AServiceWithoutAnItemHasNoToken) {
    const auto service = uniqueService("none");
    EXPECT_EQ(itemOf(*this->keychain_, service), std::nullopt);
    EXPECT_EQ(Credentials(service, this->keychain_).token(), std::nullopt);
    EXPECT_TRUE(this->keychain_->deleteItems(service)); // a missing item is fine
}

TYPED_TEST(KeychainBackend, AStoredTokenIsWhatTheNextStoreLoads) {
    // An empty token, one of 4096 bytes and one with two-byte UTF-8 characters are the inputs that
    // a store which trims, cuts off or re-encodes its text would spoil.
    const std::string tokens[] = {"session-token-1", "", std::string(4096, 't'),
                                  "jeton-\xc3\xa9t\xc3\xa9"};
    for (const auto& token : tokens) {
        const auto service = uniqueService("stored");
        Credentials first(service, this->keychain_);
        EXPECT_TRUE(first.store(token));
        // Asks the object that stored the token. The fresh Credentials further down has only the
        // keychain to load from, so the two checks together cover memory and storage.
        EXPECT_EQ(first.token(), token);
        // The item holds the token's bytes, nothing else; an empty token is a present item.
        EXPECT_EQ(itemOf(*this->keychain_, service), std::optional(token));
        EXPECT_EQ(Credentials(service, this->keychain_).token(), std::optional(token))
            << token.size() << " bytes";
    }
}

// Each step is checked through a fresh Credentials as well, because the one that stored would give
// the right answer from memory even if the keychain still held the old item.
TYPED_TEST(KeychainBackend, AStoreReplacesTheItemAndSigningOutRemovesIt) {
    const auto service = uniqueService("replace");
    Credentials credentials(service, this->keychain_);
    EXPECT_TRUE(credentials.store("first"));
    EXPECT_TRUE(credentials.store("second"));
    EXPECT_EQ(Credentials(service, this->keychain_).token(), "second");

    // Storing no token is how a sign-out is expressed: it removes the item, unlike an empty token,
    // which is kept as an item of zero bytes.
    EXPECT_TRUE(credentials.store(std::nullopt));
    EXPECT_EQ(credentials.token(), std::nullopt);
    EXPECT_EQ(itemOf(*this->keychain_, service), std::nullopt);
    EXPECT_EQ(Credentials(service, this->keychain_).token(), std::nullopt);
    EXPECT_TRUE(credentials.store(std::nullopt)); // signing out again, with no item, is fine
    EXPECT_EQ(itemOf(*this->keychain_, service), std::nullopt);
}

TYPED_TEST(KeychainBackend, ItemDataThatIsNotUTF8IsNoToken) {
    // One sample for each way to break UTF-8: a byte that never occurs, a two-byte character cut
    // short, an overlong form of the slash, the surrogate U+D800, and U+110000, one past the last
    // code point U+10FFFF.
    const std::string notText[] = {"\xff", "token\xc3", "\xc0\xaf", "\xed\xa0\x80",
                                   "\xf4\x90\x80\x80"};
    for (const auto& data : notText) {
        const auto service = uniqueService("bytes");
        // Written through the keychain itself, which takes any bytes. The rule that a token must
        // be text belongs to Credentials, which reports such an item as no token.
        ASSERT_TRUE(this->keychain_->add(service, data));
        EXPECT_EQ(itemOf(*this->keychain_, service), std::optional(data)); // bytes in, bytes out
        EXPECT_EQ(Credentials(service, this->keychain_).token(), std::nullopt);
    }
}

TYPED_TEST(KeychainBackend, ItemsOfServicesAreApart) {
    const auto one = uniqueService("one");
    const auto other = uniqueService("other");
    EXPECT_TRUE(Credentials(one, this->keychain_).store("token-of-one"));
    EXPECT_TRUE(Credentials(other, this->keychain_).store("token-of-other"));
    // Signing out of one service must leave the other alone. A delete that matched more than the
    // exact service name would show up in the last check.
    EXPECT_TRUE(Credentials(one, this->keychain_).store(std::nullopt));
    EXPECT_EQ(itemOf(*this->keychain_, one), std::nullopt);
    EXPECT_EQ(Credentials(other, this->keychain_).token(), "token-of-other");
}

TYPED_TEST(KeychainBackend, AnItemHoldsAtMost16KiB) {
    const auto service = uniqueService("size");
    // Exactly the limit, 16384 bytes, must still be accepted and read back; one more byte must
    // not.
    const std::string largest(Keychain::maximumItemSize, 't');
    ASSERT_TRUE(this->keychain_->add(service, largest));
    EXPECT_EQ(itemOf(*this->keychain_, service), std::optional(largest));
    EXPECT_EQ(Credentials(service, this->keychain_).token(), std::optional(largest));

    // Errors are compared whole, so this wording is part of the check: 16385 is the 16384 allowed
    // plus the one byte appended below.
    const KeychainError tooLarge{KeychainError::Reason::failed,
                                 "the new item holds 16385 bytes, more than the 16384 an item "
                                 "may hold"};
    EXPECT_EQ(this->keychain_->add(service, largest + "t"), std::unexpected(tooLarge));
    // A store replaces the item: the old one is gone, the new one refused, the token in memory.
    Credentials credentials(service, this->keychain_);
    EXPECT_EQ(credentials.store(largest + "t"), std::unexpected(tooLarge));
    EXPECT_EQ(credentials.token(), largest + "t");
    EXPECT_EQ(itemOf(*this->keychain_, service), std::nullopt);
}

// Without a service there is no item to load or save, yet storing still succeeds. The last value
// in the list is no token at all, so clearing is covered after something was held.
TEST(MemoryOnlyCredentials, KeepWhatTheyAreGivenAndHaveNoItem) {
    Credentials credentials;
    EXPECT_EQ(credentials.service(), std::nullopt);
    EXPECT_EQ(credentials.token(), std::nullopt);
    for (const std::optional<std::string>& token :
         {std::optional("token"s), std::optional(""s), std::optional<std::string>()}) {
        EXPECT_TRUE(credentials.store(token));
        EXPECT_EQ(credentials.token(), token);
    }
}

TEST(FileKeychain, KeepsItsFolderAndFilesOwnerOnly) {
    testing::TemporaryFolder root;
    // None of these three levels exists yet, so the store has to create the parents too, and each
    // must turn out private.
    const auto folder = root.path() / "data" / "tovrin" / "keychain";
    const FileKeychain keychain(folder);
    EXPECT_EQ(itemOf(keychain, "service"), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(folder)); // looking makes nothing

    // With a umask of 0 the system takes no bits away, so the modes found below are the ones the
    // store asked for. The old value is put back before the first check that could leave the test,
    // or later tests would run with the open umask.
    const mode_t previous = ::umask(0);
    const auto added = keychain.add("service", "token");
    ::umask(previous);
    ASSERT_TRUE(added) << added.error().description;
    for (const auto& made : {root.path() / "data", root.path() / "data" / "tovrin", folder}) {
        EXPECT_EQ(modeOf(made), 0700u) << made;
    }
    EXPECT_EQ(modeOf(keychain.file("service")), 0600u);
    // The write went through a temporary file in the folder, which is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

    // Opens the folder up to others on purpose: the next add has to tighten an existing folder,
    // not only create new ones properly.
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
    ASSERT_TRUE(keychain.add("service", "token-2"));
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(itemOf(keychain, "service"), std::optional("token-2"s));
}

// Each row stores an item, sets the two modes and looks the item up again. A bit for group or
// others on the folder or the file refuses the item, while an owner-only file of mode 0400 is
// still read. In the row where both are too open, the folder is the one reported.
TEST(FileKeychain, RefusesAFolderOrFileOthersCanReadOrWriteUntilStoringMendsIt) {
    const struct {
        std::string folderName;
        mode_t folderMode;
        mode_t fileMode;
        /// The start of the refusal's text; empty when the item is read.
        std::string refused;
        // The command the message must suggest. Placeholders stand for paths that are known only
        // once the temporary folder exists.
        std::string mend;
    } cases[] = {
        {"keychain", 0700, 0600, "", ""},
        {"keychain", 0700, 0400, "", ""},
        {"keychain", 0750, 0600,
         "the folder {folder} can be read or written by other users (mode "
         "0750), so the items in it are not used",
         "chmod 700 {folder}"},
        {"keychain", 0710, 0600, "the folder {folder} can be read or written",
         "chmod 700 {folder}"},
        {"keychain", 0705, 0600, "the folder {folder} can be read or written",
         "chmod 700 {folder}"},
        {"keychain", 0770, 0600, "the folder {folder} can be read or written",
         "chmod 700 {folder}"},
        {"keychain", 0707, 0600, "the folder {folder} can be read or written",
         "chmod 700 {folder}"},
        {"keychain", 0755, 0600, "the folder {folder} can be read or written",
         "chmod 700 {folder}"},
        {"keychain", 0777, 0644, "the folder {folder} can be read or written",
         "chmod 700 {folder}"},
        {"key chain's", 0755, 0600, "the folder {folder} can be read or written",
         "chmod 700 '{folder-quoted}'"},
        {"keychain", 0700, 0640,
         "{file} can be read or written by other users (mode 0640), so the "
         "item in it is not used",
         "chmod 600 {file}"},
        {"keychain", 0700, 0620, "{file} can be read or written", "chmod 600 {file}"},
        {"keychain", 0700, 0604, "{file} can be read or written", "chmod 600 {file}"},
        {"keychain", 0700, 0602, "{file} can be read or written", "chmod 600 {file}"},
        {"keychain", 0700, 0666, "{file} can be read or written", "chmod 600 {file}"},
    };
    for (const auto& c : cases) {
        testing::TemporaryFolder root;
        const auto folder = root.path() / c.folderName;
        const auto keychain = std::make_shared<FileKeychain>(folder);
        // Stored before the modes are loosened, since storing sets both back to owner-only.
        ASSERT_TRUE(keychain->add("service", "token"));
        std::filesystem::permissions(keychain->file("service"), std::filesystem::perms(c.fileMode));
        std::filesystem::permissions(folder, std::filesystem::perms(c.folderMode));
        // Puts the real paths into a row's text. Each placeholder is replaced once, which is
        // enough because no text uses the same one twice.
        const auto fill = [&](std::string text) {
            std::string quoted = folder.string();
            // Inside single quotes a shell needs each quote written as '\'', so chain's becomes
            // chain'\''s. The search goes on four characters later, past the inserted text;
            // starting any earlier would find the new quotes again and never end.
            for (std::size_t at = quoted.find('\''); at != std::string::npos;
                 at = quoted.find('\'', at + 4)) {
                quoted.replace(at, 1, "'\\''");
            }
            for (const auto& [name, value] :
                 {std::pair<std::string, std::string>{"{folder-quoted}", quoted},
                  {"{folder}", folder.string()},
                  {"{file}", keychain->file("service").string()}}) {
                if (const auto at = text.find(name); at != std::string::npos) {
                    text.replace(at, name.size(), value);
                }
            }
            return text;
        };
        // The modes show in decimal in this trace: 0750 appears as 488.
        SCOPED_TRACE(folder.string() + " " + std::to_string(c.folderMode) + " " +
                     std::to_string(c.fileMode));

        const auto found = keychain->find("service");
        if (c.refused.empty()) {
            EXPECT_EQ(itemOf(*keychain, "service"), std::optional("token"s));
            continue;
        }
        ASSERT_FALSE(found);
        EXPECT_EQ(found.error().reason, KeychainError::Reason::failed);
        // Only the start is compared, so a row may give a shortened text. The end, with the
        // command to run, is checked separately.
        EXPECT_TRUE(found.error().description.starts_with(fill(c.refused)))
            << found.error().description;
        EXPECT_TRUE(found.error().description.ends_with(": make it private with `" + fill(c.mend) +
                                                        "`, or store the token again"))
            << found.error().description;
        // Credentials turns the refusal into having no token, so the reason is visible only to
        // those who ask the keychain directly.
        EXPECT_EQ(Credentials("service", keychain).token(), std::nullopt);

        // Storing makes both owner-only again, and the token is read.
        ASSERT_TRUE(Credentials("service", keychain).store("token-2"));
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_EQ(modeOf(keychain->file("service")), 0600u);
        EXPECT_EQ(Credentials("service", keychain).token(), "token-2");
    }
}

// The names try separators, dots, an absolute path, nothing at all, a NUL byte and 4000
// characters, which is more than the 255 bytes a file name may have on common Linux file systems.
// A file name must therefore be derived from the service and cannot be the service itself.
TEST(FileKeychain, NoServiceNameAddressesAFileOutsideItsFolder) {
    testing::TemporaryFolder root;
    const auto folder = root.path() / "keychain";
    const FileKeychain keychain(folder);
    // The s suffix on the NUL example keeps all three characters. As a plain C string it would end
    // after the x and be the same service as the entry that follows.
    const std::string services[] = {"../x",
                                    "a/b",
                                    "",
                                    ".",
                                    "..",
                                    "/etc/passwd",
                                    "../../../../tmp/x",
                                    "x\0y"s,
                                    "x",
                                    std::string(4000, 'a'),
                                    "example.tovrin.companion.session:http://127.0.0.1:8080"};
    // All items are written before any is read back. If two services shared a file, the later
    // token would replace the earlier one and the second loop would find the wrong number.
    for (std::size_t i = 0; i < std::size(services); ++i) {
        const auto added = keychain.add(services[i], "token-" + std::to_string(i));
        ASSERT_TRUE(added) << i << ": " << added.error().description;
    }
    std::size_t files = 0;
    // Walks from the parent, so a file that landed beside the folder is found too. One that
    // escaped even further would be missing from the count.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path())) {
        if (!entry.is_directory()) {
            EXPECT_EQ(entry.path().parent_path(), folder) << entry.path();
            ++files;
        }
    }
    EXPECT_EQ(files, std::size(services)); // one file each, none shared
    for (std::size_t i = 0; i < std::size(services); ++i) {
        EXPECT_EQ(itemOf(keychain, services[i]), std::optional("token-" + std::to_string(i))) << i;
        EXPECT_TRUE(keychain.deleteItems(services[i])) << i;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(FileKeychain, AFailedAddKeepsTheTokenInMemoryOnly) {
    testing::TemporaryFolder root;
    // A regular file stands where a parent folder would be needed, so creating the folder fails.
    // Unlike taking permissions away, this also works when the tests run as root.
    const auto blocker = root.path() / "file";
    std::filesystem::create_directory(blocker.parent_path());
    { std::ofstream{blocker} << "not a folder"; }
    const auto keychain = std::make_shared<FileKeychain>(blocker / "keychain");

    const auto added = keychain->add("service", "s3cr3t-value");
    ASSERT_FALSE(added);
    // The message must name the path, so that the user can act on it, but must not contain the
    // token.
    EXPECT_NE(added.error().description.find(blocker.string()), std::string::npos);
    EXPECT_EQ(added.error().description.find("s3cr3t"), std::string::npos);

    Credentials credentials("service", keychain);
    // The store reports its failure and still keeps the token for this object's lifetime. A fresh
    // Credentials then finds nothing, which shows that none of it reached the disk.
    EXPECT_FALSE(credentials.store("s3cr3t-value"));
    EXPECT_EQ(credentials.token(), "s3cr3t-value");
    EXPECT_EQ(Credentials("service", keychain).token(), std::nullopt);
}

/// A user keychain over two file stores, the preferred one made unwritable on demand.
class UserKeychainFallback : public ::testing::Test {
protected:
    // Puts a regular file at the path that should become the preferred keychain's parent folder.
    // Call it before anything is stored there: once that path is a folder, opening it as a file
    // fails without a word and nothing is broken.
    void breakPreferred() {
        std::filesystem::create_directories(root_.path());
        std::ofstream{root_.path() / "preferred-blocker"} << "x";
    }

    // Comes first because both file stores take their paths from it.
    testing::TemporaryFolder root_;
    std::shared_ptr<const FileKeychain> preferred_ =
        std::make_shared<FileKeychain>(root_.path() / "preferred-blocker" / "keychain");
    std::shared_ptr<const FileKeychain> fallback_ =
        std::make_shared<FileKeychain>(root_.path() / "fallback");
    std::shared_ptr<const UserKeychain> keychain_ =
        std::make_shared<UserKeychain>(preferred_, fallback_);
};

TEST_F(UserKeychainFallback, StoresInThePreferredKeychainWhenItTakesTheItem) {
    // The preferred keychain has no item yet: an empty look-up is no reason to fall back.
    ASSERT_EQ(itemOf(*keychain_, "service"), std::nullopt);
    EXPECT_TRUE(Credentials("service", keychain_).store("token"));
    EXPECT_EQ(itemOf(*preferred_, "service"), std::optional("token"s));
    EXPECT_EQ(itemOf(*fallback_, "service"), std::nullopt);
    // holder() returns the keychain that has the item, so comparing pointers tells which of the
    // two it is.
    EXPECT_EQ(keychain_->holder("service"), preferred_.get());
    EXPECT_EQ(Credentials("service", keychain_).token(), "token");
}

TEST_F(UserKeychainFallback, FallsBackWhenStoringFailsAndFindsTheTokenThere) {
    breakPreferred();
    EXPECT_TRUE(Credentials("service", keychain_).store("token"));
    EXPECT_EQ(itemOf(*fallback_, "service"), std::optional("token"s));
    EXPECT_EQ(keychain_->holder("service"), fallback_.get());
    EXPECT_EQ(Credentials("service", keychain_).token(), "token");

    // A sign-out succeeds although the preferred folder is still blocked: no item can be there,
    // and the one in the fallback is deleted. With no item left in either store, holder() gives
    // null.
    EXPECT_TRUE(Credentials("service", keychain_).store(std::nullopt));
    EXPECT_EQ(keychain_->holder("service"), nullptr);
    EXPECT_EQ(Credentials("service", keychain_).token(), std::nullopt);
}

TEST_F(UserKeychainFallback, PrefersTheFallbackItemWhichIsTheNewerAndDeletesBoth) {
    // The two items are placed directly in each store, because storing through the user keychain
    // goes to the fallback only after the preferred one has failed. That is also why an item in
    // the fallback counts as the newer.
    ASSERT_TRUE(preferred_->add("service", "older"));
    ASSERT_TRUE(fallback_->add("service", "newer"));
    EXPECT_EQ(Credentials("service", keychain_).token(), "newer");
    ASSERT_TRUE(keychain_->deleteItems("service"));
    EXPECT_EQ(itemOf(*preferred_, "service"), std::nullopt);
    EXPECT_EQ(itemOf(*fallback_, "service"), std::nullopt);
}

TEST_F(UserKeychainFallback, AStoreThatFailsEverywhereSaysWhereAndWhy) {
    breakPreferred();
    // A file in place of the fallback folder itself blocks the second store too, so the error has
    // to name both folders.
    std::ofstream{root_.path() / "fallback"} << "x";
    const auto added = keychain_->add("service", "token");
    ASSERT_FALSE(added);
    EXPECT_NE(added.error().description.find(preferred_->folder().string()), std::string::npos);
    EXPECT_NE(added.error().description.find(fallback_->folder().string()), std::string::npos);
}

// The Secret Service on its own: what it stores, and that nothing it does can prompt or hang.

class SecretServiceItems : public ::testing::Test {
protected:
    void SetUp() override { TOVRIN_REQUIRE_PRIVATE_SECRET_SERVICE(); }

    /// The item of `service` as libsecret sees it, not through the keychain under test.
    static SecretItem* rawItem(const std::string& service) {
        // The table has no free functions and borrows both strings, so `service` has to stay alive
        // until the search is done.
        GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
        g_hash_table_insert(attributes, const_cast<char*>("service"),
                            const_cast<char*>(service.c_str()));
        // Without a schema the search goes by the attribute alone. Asking for all matches matters
        // for the count below: a search for one match would hide a duplicate.
        GList* items = secret_service_search_sync(nullptr, nullptr, attributes, SECRET_SEARCH_ALL,
                                                  nullptr, nullptr);
        g_hash_table_unref(attributes);
        EXPECT_EQ(g_list_length(items), 1u);
        // Takes a reference of its own, since freeing the list drops the list's references. The
        // caller has to release the item, and gets null when nothing was found.
        SecretItem* item = items ? SECRET_ITEM(g_object_ref(items->data)) : nullptr;
        g_list_free_full(items, g_object_unref);
        return item;
    }

    // The caller owns the result, which may be null. Items are loaded along with the collection,
    // so that they can be listed afterwards.
    static SecretCollection* defaultCollection() {
        SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, nullptr);
        SecretCollection* collection = secret_collection_for_alias_sync(
            service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_LOAD_ITEMS, nullptr, nullptr);
        g_object_unref(service);
        return collection;
    }

    /// Unlocks the default keyring with the throwaway password of with_secret_service, through
    /// the keyring daemon's own call for it, which needs no prompt. Nothing when it is unlocked;
    /// otherwise why not.
    static std::optional<std::string> unlockDefaultKeyring() {
        const char* password = std::getenv("TOVRIN_TEST_KEYRING_PASSWORD");
        if (password == nullptr) {
            return "with_secret_service gave no TOVRIN_TEST_KEYRING_PASSWORD";
        }
        GError* error = nullptr;
        // A session has to be open here, because the password is encoded for transfer with that
        // session.
        SecretService* service =
            secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
        SecretCollection* collection = defaultCollection();
        if (service == nullptr || collection == nullptr) {
            g_clear_error(&error);
            return "no Secret Service or no default keyring";
        }
        SecretValue* value = secret_value_new(password, -1, "text/plain");
        // The arguments are the keyring's object path and the encoded password; the @ in the
        // format takes a value that is already built. The call gives up after 5000 ms.
        GVariant* answer = g_dbus_proxy_call_sync(
            G_DBUS_PROXY(service),
            "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface.UnlockWithMasterPassword",
            g_variant_new("(o@(oayays))", g_dbus_proxy_get_object_path(G_DBUS_PROXY(collection)),
                          secret_service_encode_dbus_secret(service, value)),
            G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
        secret_value_unref(value);
        g_object_unref(collection);
        g_object_unref(service);
        // No answer means the call failed, and then the text of the error, if there is one,
        // becomes the reason returned.
        if (answer == nullptr) {
            std::string why = error != nullptr ? error->message : "no answer";
            g_clear_error(&error);
            return why;
        }
        g_variant_unref(answer);
        return std::nullopt;
    }

    static bool lockDefaultKeyring() {
        SecretCollection* collection = defaultCollection();
        if (collection == nullptr) {
            return false;
        }
        // A list of one element on the stack, so there is nothing to free except the collection.
        GList objects{collection, nullptr, nullptr};
        // The call returns how many objects were locked, so 0 becomes false.
        const bool locked = secret_service_lock_sync(nullptr, &objects, nullptr, nullptr, nullptr);
        g_object_unref(collection);
        return locked;
    }

    SecretServiceKeychain keychain_;
};

TEST_F(SecretServiceItems, KeepsOneItemPerServiceInTheDefaultKeyringNamingTheServiceOnly) {
    const auto service = uniqueService("item");
    // An add followed by a replace would leave two items if the old one were not removed, and
    // rawItem fails unless it finds exactly one.
    ASSERT_TRUE(keychain_.add(service, "first"));
    ASSERT_TRUE(keychain_.replace(service, "token-value"));

    SecretItem* item = rawItem(service);
    ASSERT_NE(item, nullptr);
    GHashTable* attributes = secret_item_get_attributes(item);
    // Copied into an ordered map so that all attributes are compared at once: one too many fails
    // the test just as one missing does.
    std::map<std::string, std::string> named;
    GHashTableIter at;
    gpointer key = nullptr;
    gpointer value = nullptr;
    g_hash_table_iter_init(&at, attributes);
    while (g_hash_table_iter_next(&at, &key, &value)) {
        named.emplace(static_cast<const char*>(key), static_cast<const char*>(value));
    }
    g_hash_table_unref(attributes);
    // libsecret adds xdg:schema itself, with the name of the schema the item was stored under.
    const std::map<std::string, std::string> expected = {
        {"service", service}, {"xdg:schema", std::string(build_settings::applicationIdentifier)}};
    EXPECT_EQ(named, expected);

    SecretCollection* collection = defaultCollection();
    ASSERT_NE(collection, nullptr);
    GList* items = secret_collection_get_items(collection);
    bool inDefault = false;
    for (GList* entry = items; entry != nullptr; entry = entry->next) {
        // Each proxy is a separate local object, even for the same remote item, so the D-Bus paths
        // are compared and not the pointers.
        inDefault = inDefault ||
                    std::string_view(g_dbus_proxy_get_object_path(G_DBUS_PROXY(entry->data))) ==
                        g_dbus_proxy_get_object_path(G_DBUS_PROXY(item));
    }
    g_list_free_full(items, g_object_unref);
    g_object_unref(collection);
    g_object_unref(item);
    EXPECT_TRUE(inDefault);
}

TEST_F(SecretServiceItems, AStoredItemLargerThan16KiBIsRefused) {
    const auto service = uniqueService("large");
    const SecretSchema& schema = secretItemSchema();
    const std::string large(Keychain::maximumItemSize + 1, 't');
    GError* error = nullptr;
    // Stored through libsecret directly, because the keychain's own add refuses this size. The
    // attributes are name and value pairs, ended by a null.
    ASSERT_TRUE(secret_password_store_sync(&schema, SECRET_COLLECTION_DEFAULT, "large",
                                           large.c_str(), nullptr, &error, "service",
                                           service.c_str(), nullptr))
        << (error != nullptr ? error->message : "");
    EXPECT_EQ(keychain_.find(service),
              std::unexpected(KeychainError{KeychainError::Reason::failed,
                                            "the item in the Secret Service holds 16385 bytes, "
                                            "more than the 16384 an item may hold"}));
    EXPECT_EQ(Credentials(service, std::make_shared<SecretServiceKeychain>()).token(),
              std::nullopt);
}

/// Stops the keyring daemon's process until the end of the scope: the Secret Service is on the bus
/// but answers nothing.
class SilencedKeyring {
public:
    SilencedKeyring() {
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        // The bus knows which process owns the Secret Service's name, so the right daemon is
        // stopped without searching for it by program name.
        GVariant* answer = g_dbus_connection_call_sync(
            bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "GetConnectionUnixProcessID", g_variant_new("(s)", "org.freedesktop.secrets"),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
        g_object_unref(bus);
        // Without an answer the pid stays 0 and no signal is sent. That matters because kill with
        // pid 0 would stop the whole process group, the test included; the destructor checks for
        // the same reason.
        if (answer != nullptr) {
            guint32 pid = 0;
            g_variant_get(answer, "(u)", &pid);
            g_variant_unref(answer);
            pid_ = static_cast<pid_t>(pid);
            ::kill(pid_, SIGSTOP);
        }
    }
    // Lets the daemon run again even when a check ends the test early, as the tests that follow
    // use the same keyring.
    ~SilencedKeyring() {
        if (pid_ > 0) {
            ::kill(pid_, SIGCONT);
        }
    }
    // Not copyable: the first copy to be destroyed would wake the daemon while another still
    // counted on its silence.
    SilencedKeyring(const SilencedKeyring&) = delete;
    SilencedKeyring& operator=(const SilencedKeyring&) = delete;

    // To be checked before relying on the silence, since the constructor cannot report that it
    // found no process.
    bool silenced() const { return pid_ > 0; }

private:
    pid_t pid_ = 0;
};

TEST_F(SecretServiceItems, AServiceThatDoesNotAnswerCannotHangACall) {
    const auto service = uniqueService("silent");
    // A limit of 300 ms keeps the test short, as each call below has to run into it.
    const auto quick = std::make_shared<SecretServiceKeychain>(std::chrono::milliseconds{300});
    // Stored while the daemon still answers, so that the look-up and the delete are about an item
    // that exists.
    ASSERT_TRUE(quick->add(service, "token"));
    testing::TemporaryFolder folder;
    const auto fallback = std::make_shared<FileKeychain>(folder.path());
    const auto user = std::make_shared<UserKeychain>(quick, fallback);

    // Declared after the keychains, so it is destroyed before them and the daemon runs again by
    // the time they are released.
    const SilencedKeyring silence;
    ASSERT_TRUE(silence.silenced());
    const KeychainError late{KeychainError::Reason::failed,
                             "the Secret Service did not answer within 300 ms"};
    EXPECT_EQ(quick->find(service), std::unexpected(late));
    EXPECT_EQ(quick->deleteItems(service), std::unexpected(late));
    EXPECT_EQ(quick->add(service, "token-2"), std::unexpected(late));

    // The credentials load nothing and store into the file store instead.
    EXPECT_EQ(Credentials(service, quick).token(), std::nullopt);
    // For the user keychain a timeout counts as a failed store like any other, so the token goes
    // into the file.
    EXPECT_TRUE(Credentials(service, user).store("token-2"));
    EXPECT_EQ(itemOf(*fallback, service), std::optional("token-2"s));
}

// In the run of locked keyrings, since it locks the keyring before it unlocks it again.
TEST_F(SecretServiceItems, LockedKeyringKeepsTheTokenOfASignOutAndSaysSo) {
    // Makes sure the test starts from an unlocked keyring, whatever ran before it.
    ASSERT_EQ(unlockDefaultKeyring(), std::nullopt);
    const auto service = uniqueService("sign-out");
    testing::TemporaryFolder folder;
    const auto user = std::make_shared<UserKeychain>(std::make_shared<SecretServiceKeychain>(),
                                                     std::make_shared<FileKeychain>(folder.path()));
    Credentials credentials(service, user);
    ASSERT_TRUE(credentials.store("signed-in"));
    // Shows that the token went into the Secret Service and not the file store; otherwise locking
    // the keyring would have no effect on the sign-out.
    ASSERT_EQ(user->holder(service), user->preferred().get());

    ASSERT_TRUE(lockDefaultKeyring());
    // The token is gone from memory at once, even though its item cannot be deleted. The error has
    // to reach the caller, as the item would bring the token back later.
    const auto signedOut = credentials.store(std::nullopt);
    EXPECT_EQ(credentials.token(), std::nullopt);
    EXPECT_EQ(signedOut, std::unexpected(KeychainError{
                             KeychainError::Reason::locked,
                             "the keyring is locked and still holds the item, which can only be "
                             "deleted once the keyring is unlocked"}));

    // As the failure said: once unlocked, the token is found again, until a sign-out deletes it.
    ASSERT_EQ(unlockDefaultKeyring(), std::nullopt);
    EXPECT_EQ(Credentials(service, user).token(), "signed-in");
    EXPECT_TRUE(Credentials(service, user).store(std::nullopt));
    EXPECT_EQ(Credentials(service, user).token(), std::nullopt);
    EXPECT_EQ(user->holder(service), nullptr);
}

// A locked keyring stays locked for the rest of its run: nothing of the kit can unlock it.
TEST_F(SecretServiceItems, LockedKeyringReadsAsNoTokenAndNothingPrompts) {
    const auto service = uniqueService("locked");
    const auto secrets = std::make_shared<SecretServiceKeychain>();
    // Has to be stored before locking, so that the look-up meets a real item it cannot read.
    ASSERT_TRUE(secrets->add(service, "before-locking"));

    SecretCollection* collection = defaultCollection();
    ASSERT_NE(collection, nullptr);
    GList objects{collection, nullptr, nullptr};
    // A fatal check, since every result after it depends on the keyring being locked.
    ASSERT_TRUE(secret_service_lock_sync(nullptr, &objects, nullptr, nullptr, nullptr));
    g_object_unref(collection);

    const KeychainError locked{KeychainError::Reason::locked, "the keyring is locked"};
    // A locked keyring is an error and not an empty result, which keeps it apart from a service
    // that has no item. Credentials reads both as no token.
    EXPECT_EQ(secrets->find(service), std::unexpected(locked));
    EXPECT_EQ(Credentials(service, secrets).token(), std::nullopt);
    // Only the reason is compared, because a refused delete has a longer text of its own.
    EXPECT_EQ(secrets->deleteItems(service).error().reason, KeychainError::Reason::locked);
    EXPECT_EQ(secrets->add(service, "while-locked"), std::unexpected(locked));

    // Storing falls back to the file store, where the next store finds the token.
    testing::TemporaryFolder folder;
    const auto fallback = std::make_shared<FileKeychain>(folder.path());
    const auto user = std::make_shared<UserKeychain>(secrets, fallback);
    EXPECT_TRUE(Credentials(service, user).store("while-locked"));
    // The preferred keychain cannot be read at this point, yet the item in the file store must be
    // found and attributed to it.
    EXPECT_EQ(user->holder(service), fallback.get());
    EXPECT_EQ(Credentials(service, user).token(), "while-locked");
}

} // namespace
} // namespace tovrin
