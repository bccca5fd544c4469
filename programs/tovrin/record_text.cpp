/*
 * Turns the records' keys into words for a reader and tells from a key how its value is shown. The
 * key tests compare exact, case-sensitive names, so a new field that holds a duration or a date as
 * text gets that form only once its key is listed here.
 */
#include "record_text.hpp"

#include <array>
#include <cctype>

namespace tovrin::tool {

namespace {

/// Words written otherwise than in lower case.
struct Spelling {
    std::string_view word;
    std::string_view written;
};

// Words are compared after keyInWords has lowered them, so each entry's first text must be in
// lower case.
constexpr std::array spellings{
    Spelling{"id", "ID"}, Spelling{"elo", "Elo"}, Spelling{"url", "URL"},
    Spelling{"pc", "PC"}, Spelling{"pe", "PE"},   Spelling{"ht", "HT"},
    Spelling{"lt", "LT"}, Spelling{"mvp", "MVP"}, Spelling{"vip", "VIP"},
};

std::string spelled(std::string word) {
    for (const Spelling& spelling : spellings) {
        if (word == spelling.word) {
            return std::string(spelling.written);
        }
    }
    return word;
}

} // namespace

std::string keyInWords(std::string_view key) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at < key.size(); ++at) {
        const auto c = static_cast<unsigned char>(key[at]);
        // A run of digits is one word: "top10Players" gives "top", "10" and "players".
        const bool startsWord =
            at == 0 || std::isupper(c) ||
            (std::isdigit(c) && !std::isdigit(static_cast<unsigned char>(key[at - 1])));
        if (startsWord || words.empty()) {
            words.emplace_back();
        }
        if (c != '_') {
            words.back().push_back(static_cast<char>(std::tolower(c)));
        }
    }
    std::string text;
    for (std::string& word : words) {
        // A key such as "_Name" leaves an empty first word, which has no letter to capitalize.
        if (word.empty()) {
            continue;
        }
        word = spelled(std::move(word));
        if (text.empty()) {
            word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        }
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

bool isDurationKey(std::string_view key) {
    return key == "duration" || key == "playTime";
}

bool isDateTextKey(std::string_view key) {
    return key == "joined";
}

bool isIdentifierKey(std::string_view key) {
    return key == "id" || key.ends_with("Id") || key == "port" || key == "season" ||
           key == "number" || key == "slot" || key == "priority";
}

} // namespace tovrin::tool
