/*
 * Lays out rows of text either as tab-separated lines or as aligned columns fitted to a terminal.
 * Headings and cells are made displayable when they are stored, so writing deals only with widths.
 * For the aligned form, write measures each column, narrows the flexible ones until the table
 * fits, then cuts and pads each cell. All measuring decodes UTF-8 one character at a time and asks
 * the C library for its width, which depends on a locale set for the current thread.
 */
#include "tovrin/app/text_table.hpp"

#include "tovrin/app/terminal.hpp"
#include "tovrin/display_text.hpp"

#include <algorithm>
#include <clocale>
#include <cwchar>
#include <locale.h>
#include <numeric>
#include <ostream>

namespace tovrin::app {

namespace {

constexpr std::string_view ellipsis = "…";
constexpr std::size_t columnGap = 2;

/// The code point that starts at `text[at]` and its length in bytes; a byte that does not start
/// well-formed UTF-8 is one "character" of its own (displayText has already escaped any such
/// byte in a table's cells).
struct Decoded {
    char32_t codePoint;
    std::size_t length;
    bool valid;
};

// Needs at < text.size(). The length is at least 1 even for a bad byte, so loops that step by it
// always end. For the bytes C3 A9 the lead gives 3 and the next byte 0x29, so the code point is (3
// << 6) | 0x29 = 0xE9.
Decoded decodeAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
        return {lead, 1, true};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return {lead, 1, false};
    }
    // A sequence cut off by the end of the text counts as a single bad byte, which keeps the loop
    // below inside the view.
    if (at + length > text.size()) {
        return {lead, 1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return {lead, 1, false};
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return {codePoint, length, true};
}

/// The C library's width tables of its UTF-8 locale, used on this thread for the scope whatever
/// locale the program set.
class UTF8Widths {
public:
    UTF8Widths() {
        // Created once and kept for the whole run, since any thread may have it in use. If it
        // cannot be created, previous_ stays empty and the destructor has nothing to restore.
        static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
        if (utf8 != locale_t{}) {
            previous_ = ::uselocale(utf8);
        }
    }
    ~UTF8Widths() {
        if (previous_ != locale_t{}) {
            ::uselocale(previous_);
        }
    }
    UTF8Widths(const UTF8Widths&) = delete;
    UTF8Widths& operator=(const UTF8Widths&) = delete;

    // Call this only while a UTF8Widths object lives on the same thread, because wcwidth reads the
    // current locale. Characters it reports as unprintable (-1) count as one column; combining
    // marks keep their width of 0.
    static int of(const Decoded& character) {
        if (!character.valid) {
            return 1;
        }
        const int width = ::wcwidth(static_cast<wchar_t>(character.codePoint));
        return width < 0 ? 1 : width;
    }

private:
    locale_t previous_{};
};

} // namespace

int displayWidth(std::string_view text) {
    const UTF8Widths widths;
    int width = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Decoded character = decodeAt(text, at);
        width += UTF8Widths::of(character);
        at += character.length;
    }
    return width;
}

std::string shortenedToWidth(std::string_view text, int width) {
    if (displayWidth(text) <= width) {
        return std::string(text);
    }
    if (width <= 0) {
        return {};
    }
    const UTF8Widths widths;
    const int room = width - 1; // what is left beside the ellipsis
    int used = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const Decoded character = decodeAt(text, at);
        const int characterWidth = UTF8Widths::of(character);
        // A two-column character that would overrun the room is left out whole, so the result can
        // be narrower than width. With width 6 and only such characters, two fit in the room of 5
        // and the ellipsis makes 5 columns.
        if (used + characterWidth > room) {
            break;
        }
        used += characterWidth;
        at += character.length;
    }
    return std::string(text.substr(0, at)) + std::string(ellipsis);
}

TableStyle TableStyle::forDescriptor(int descriptor) {
    if (!isTerminal(descriptor)) {
        return TableStyle{.aligned = false, .width = 0};
    }
    return TableStyle{.aligned = true, .width = terminalColumns(descriptor)};
}

TextTable::TextTable(std::vector<Column> columns) : columns_(std::move(columns)) {
    for (Column& column : columns_) {
        column.heading = displayText(column.heading);
    }
}

void TextTable::addRow(std::vector<std::string> cells) {
    // Missing cells become empty and surplus ones are dropped, so write can index every row by
    // column number.
    cells.resize(columns_.size());
    for (std::string& cell : cells) {
        cell = displayBoundedText(cell);
    }
    rows_.push_back(std::move(cells));
}

void TextTable::write(std::ostream& out, TableStyle style) const {
    if (columns_.empty()) {
        return;
    }
    if (!style.aligned) {
        // In this form cells go out in full, and style.width plays no part.
        const auto writeLine = [&](auto cellOf) {
            for (std::size_t column = 0; column < columns_.size(); ++column) {
                out << (column == 0 ? "" : "\t") << cellOf(column);
            }
            out << '\n';
        };
        writeLine(
            [&](std::size_t column) -> const std::string& { return columns_[column].heading; });
        for (const auto& row : rows_) {
            writeLine([&](std::size_t column) -> const std::string& { return row[column]; });
        }
        return;
    }

    std::vector<int> widths(columns_.size());
    std::vector<int> minimums(columns_.size());
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        widths[column] = displayWidth(columns_[column].heading);
        // A flexible column keeps room for its heading and for at least 4 columns. The minimum is
        // capped below at the column's actual width, so one that is only 3 wide is not counted as
        // shrinkable.
        minimums[column] = columns_[column].flexible ? std::max(widths[column], 4) : 0;
        for (const auto& row : rows_) {
            widths[column] = std::max(widths[column], displayWidth(row[column]));
        }
        minimums[column] = std::min(minimums[column], widths[column]);
    }
    const auto total = [&] {
        // The early return for an empty column list keeps size() - 1 from wrapping around.
        return std::accumulate(widths.begin(), widths.end(), 0) +
               static_cast<int>(columnGap * (columns_.size() - 1));
    };
    // The widest flexible column gives way, one column at a time, until the table fits or every
    // flexible column is down to its heading.
    for (int excess = total() - style.width; excess > 0; --excess) {
        std::size_t widest = columns_.size();
        for (std::size_t column = 0; column < columns_.size(); ++column) {
            // The strict comparison picks the leftmost of equally wide columns. With flexible
            // widths 30 and 20 and an excess of 14, the first drops to 20, then both take turns
            // down to 18. Fixed columns never shrink, so the table may still end up too wide.
            if (columns_[column].flexible && widths[column] > minimums[column] &&
                (widest == columns_.size() || widths[column] > widths[widest])) {
                widest = column;
            }
        }
        if (widest == columns_.size()) {
            break;
        }
        // Each pass removes exactly one column of width, so excess can count down without calling
        // total again.
        --widths[widest];
    }

    const auto writeLine = [&](auto cellOf) {
        std::string line;
        for (std::size_t column = 0; column < columns_.size(); ++column) {
            const std::string cell = shortenedToWidth(cellOf(column), widths[column]);
            const auto padding =
                static_cast<std::size_t>(std::max(0, widths[column] - displayWidth(cell)));
            if (column > 0) {
                line.append(columnGap, ' ');
            }
            if (columns_[column].align == Align::right) {
                line.append(padding, ' ').append(cell);
            } else {
                line.append(cell).append(padding, ' ');
            }
        }
        // Drops the padding after the last visible text. For a line of spaces only,
        // find_last_not_of returns npos, and npos + 1 is 0, so the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    };
    writeLine([&](std::size_t column) -> const std::string& { return columns_[column].heading; });
    for (const auto& row : rows_) {
        writeLine([&](std::size_t column) -> const std::string& { return row[column]; });
    }
}

} // namespace tovrin::app
