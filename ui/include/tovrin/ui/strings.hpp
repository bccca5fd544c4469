#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#pragma GCC visibility push(default)

/// The application's string tables. Each table is a gettext domain whose catalogues the build makes
/// from `ui/po/<domain>/<language>.po`: the default table is the domain "tovrin", the table "Web"
/// the domain "tovrin-web". The language follows the process's locale as every gettext program's
/// does (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG), once the program has called
/// `setlocale(LC_MESSAGES, "")`. The texts are written in English: a language without a catalogue
/// of its own, and the C and POSIX locales, show the English catalogue's texts.
namespace tovrin::ui::StringTable {

/// The name of the table "Web", which `Copy.text` reads.
inline constexpr std::string_view web = "Web";

/// The gettext domain of `table` (empty: the default table).
std::string domain(std::string_view table);

/// The entry for `key` in `table` in the current language, else in English, else `key` itself.
std::string lookup(std::string_view key, std::string_view table = {});

/// Where the catalogues are read from: `<folder>/<language>/LC_MESSAGES/<domain>.mo`. The default
/// is share/tovrin/locale of the installation (or the build tree) the program runs from
/// (tovrin/installation.hpp). Takes effect for tables not yet looked up.
void setCatalogueFolder(std::filesystem::path folder);
std::filesystem::path defaultCatalogueFolder();

/// Forgets gettext's remembered answers, after the language was changed at run time.
void languageChanged();

} // namespace tovrin::ui::StringTable

#pragma GCC visibility pop
