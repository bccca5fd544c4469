#include "tovrin/installation.hpp"
#include "tovrin/ui/strings.hpp"

#include <libintl.h>
#include <mutex>
#include <set>

namespace tovrin::ui::StringTable {
namespace {

struct Bindings {
    std::mutex mutex;
    std::filesystem::path folder = defaultCatalogueFolder();
    std::set<std::string> bound;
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
    return dgettext(name.c_str(), msgid.c_str());
}

void setCatalogueFolder(std::filesystem::path folder) {
    Bindings& b = bindings();
    const std::scoped_lock lock(b.mutex);
    b.folder = std::move(folder);
    b.bound.clear();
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
