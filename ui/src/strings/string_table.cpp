#include "strings/message_catalogue.hpp"
#include "tovrin/installation.hpp"
#include "tovrin/ui/strings.hpp"

#include <libintl.h>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

namespace tovrin::ui::StringTable {
namespace {

/// The language the texts are written in, whose catalogue holds every one of them.
constexpr const char* writtenLanguage = "en";

struct Bindings {
    std::mutex mutex;
    std::filesystem::path folder = defaultCatalogueFolder();
    std::set<std::string> bound;
    /// Each domain's catalogue in the written language, read on first need.
    std::map<std::string, std::unordered_map<std::string, std::string>> written;
};

Bindings& bindings() {
    static Bindings shared;
    return shared;
}

/// Tells gettext where `name`'s catalogues are, once per domain and folder.
void bind(const std::string& name) {
    Bindings& b = bindings();
    const std::scoped_lock lock(b.mutex);
    if (b.bound.insert(name).second) {
        bindtextdomain(name.c_str(), b.folder.c_str());
        bind_textdomain_codeset(name.c_str(), "UTF-8");
    }
}

/// The text of `msgid` in `name`'s catalogue of the written language, or `msgid` itself.
std::string writtenText(const std::string& name, const std::string& msgid) {
    Bindings& b = bindings();
    const std::scoped_lock lock(b.mutex);
    auto catalogue = b.written.find(name);
    if (catalogue == b.written.end()) {
        catalogue = b.written
                        .emplace(name, strings::readCatalogue(b.folder / writtenLanguage /
                                                              "LC_MESSAGES" / (name + ".mo")))
                        .first;
    }
    const auto entry = catalogue->second.find(msgid);
    return entry != catalogue->second.end() ? entry->second : msgid;
}

} // namespace

std::string domain(std::string_view table) {
    std::string name = "tovrin";
    if (!table.empty()) {
        name += '-';
        for (const char c : table) {
            name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return name;
}

std::string lookup(std::string_view key, std::string_view table) {
    const std::string name = domain(table);
    bind(name);
    const std::string msgid(key);
    // An empty msgid would answer the catalogue's header.
    if (msgid.empty()) {
        return msgid;
    }
    const char* translated = dgettext(name.c_str(), msgid.c_str());
    // gettext answers the key itself when the language has no catalogue of its own, and always
    // under the C and POSIX locales, which it never translates; the written language's catalogue
    // holds the text then.
    if (translated != msgid.c_str()) {
        return translated;
    }
    return writtenText(name, msgid);
}

void setCatalogueFolder(std::filesystem::path folder) {
    Bindings& b = bindings();
    const std::scoped_lock lock(b.mutex);
    b.folder = std::move(folder);
    b.bound.clear();
    b.written.clear();
}

std::filesystem::path defaultCatalogueFolder() {
    if (auto found = installation::dataFolder("locale")) {
        return *std::move(found);
    }
    auto candidates = installation::dataFolderCandidates("locale");
    return candidates.empty() ? std::filesystem::path("/usr/share/tovrin/locale")
                              : std::move(candidates.front());
}

void languageChanged() {
    // Setting the domain again is gettext's documented way to drop its cache.
    textdomain(textdomain(nullptr));
}

} // namespace tovrin::ui::StringTable
