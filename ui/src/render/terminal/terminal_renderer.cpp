#include "tovrin/ui/terminal_renderer.hpp"

#include "render/png_svg/cairo_painter.hpp"
#include "tovrin/display_text.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tovrin::ui {
namespace {

struct Pixel {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool visible = false;
};

struct TextCell {
    std::string character; // one UTF-8 encoded code point
    Pixel color;
};

/// The canvas drawn without its texts at one pixel per cell column and two per cell row.
std::vector<Pixel> rasterise(const LayoutResult& laidOut, int columns, int rows,
                             double pointsPerColumn) {
    const int width = columns;
    const int height = rows * 2;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    cairo_scale(cairo, 1 / pointsPerColumn, 1 / pointsPerColumn);
    render::paint(cairo, laidOut.commands, nullptr);
    cairo_destroy(cairo);
    cairo_surface_flush(surface);

    std::vector<Pixel> pixels(static_cast<std::size_t>(width) * height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; data != nullptr && y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = row[x];
            const std::uint32_t alpha = argb >> 24;
            // Half-covered pixels count as empty, so edges fall on one side or the other.
            if (alpha < 128) {
                continue;
            }
            const auto unpremultiply = [&](std::uint32_t channel) {
                return static_cast<std::uint8_t>(
                    std::min<std::uint32_t>(255, channel * 255 / alpha));
            };
            pixels[static_cast<std::size_t>(y) * width + x] = {unpremultiply((argb >> 16) & 0xFF),
                                                               unpremultiply((argb >> 8) & 0xFF),
                                                               unpremultiply(argb & 0xFF), true};
        }
    }
    cairo_surface_destroy(surface);
    return pixels;
}

std::uint8_t byte(double channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
}

/// The UTF-8 code points of well-formed `text`, one string each.
std::vector<std::string> codePoints(std::string_view text) {
    std::vector<std::string> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        points.emplace_back(text.substr(i, length));
        i += length;
    }
    return points;
}

/// Writes colour escapes only where the colour changes.
class Painter {
public:
    explicit Painter(std::string& out) : out_(out) {}

    void cell(const std::optional<Pixel>& foreground, const std::optional<Pixel>& background,
              std::string_view character) {
        set(foreground ? escape(38, *foreground) : "\x1b[39m", foreground_);
        set(background ? escape(48, *background) : "\x1b[49m", background_);
        out_ += character;
    }
    void endLine() {
        if (!foreground_.empty() || !background_.empty()) {
            out_ += "\x1b[0m";
        }
        foreground_.clear();
        background_.clear();
        out_ += '\n';
    }

private:
    static std::string escape(int layer, const Pixel& p) {
        return "\x1b[" + std::to_string(layer) + ";2;" + std::to_string(p.red) + ";" +
               std::to_string(p.green) + ";" + std::to_string(p.blue) + "m";
    }
    void set(const std::string& wanted, std::string& current) {
        if (wanted != current) {
            out_ += wanted;
            current = wanted;
        }
    }
    std::string& out_;
    std::string foreground_;
    std::string background_;
};

std::optional<Pixel> shown(const Pixel& pixel) {
    return pixel.visible ? std::optional<Pixel>(pixel) : std::nullopt;
}

std::uint32_t packed(const Pixel& pixel) {
    return std::uint32_t{pixel.red} << 16 | std::uint32_t{pixel.green} << 8 | pixel.blue;
}

/// How strongly each pixel stands out from the drawing's ground, the colour most of its pixels
/// have (or nothing, where most are left empty): 0 for the ground itself and for empty pixels,
/// 1 for a faint shape (a panel a shade off the background, a track), 2 for a clear one, 3 for one
/// that stands out fully (figures, accents, anything on an empty ground).
std::vector<int> inkLevels(const std::vector<Pixel>& pixels) {
    std::unordered_map<std::uint32_t, std::size_t> counts;
    std::size_t empty = 0;
    for (const Pixel& pixel : pixels) {
        pixel.visible ? ++counts[packed(pixel)] : ++empty;
    }
    std::optional<Pixel> ground;
    std::size_t most = empty;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            most = count;
            ground = Pixel{static_cast<std::uint8_t>(colour >> 16),
                           static_cast<std::uint8_t>(colour >> 8),
                           static_cast<std::uint8_t>(colour), true};
        }
    }
    std::vector<int> levels(pixels.size(), 0);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Pixel& pixel = pixels[i];
        if (!pixel.visible) {
            continue;
        }
        if (!ground) {
            levels[i] = 3;
            continue;
        }
        const auto apart = [](std::uint8_t a, std::uint8_t b) { return std::abs(int{a} - int{b}); };
        const int distance =
            std::max({apart(pixel.red, ground->red), apart(pixel.green, ground->green),
                      apart(pixel.blue, ground->blue)});
        // A few steps of difference are the rounding of one colour, not a shape.
        levels[i] = distance <= 4 ? 0 : distance < 32 ? 1 : distance < 96 ? 2 : 3;
    }
    return levels;
}

/// The character of a cell without colour whose upper and lower pixels stand out by these levels.
std::string_view shapeCharacter(int upper, int lower, CellCharacters characters) {
    const int level = std::max(upper, lower);
    if (characters == CellCharacters::ascii) {
        constexpr std::string_view ramp[] = {" ", ".", "+", "#"};
        return ramp[level];
    }
    // Faint shapes are shaded whole; clearer ones keep their edges at half a cell.
    if (level >= 2 && lower == 0) {
        return "▀";
    }
    if (level >= 2 && upper == 0) {
        return "▄";
    }
    constexpr std::string_view shades[] = {" ", "░", "▒", "█"};
    return shades[level];
}

} // namespace

std::string renderTerminal(const LayoutResult& laidOut, const TerminalOptions& options) {
    double cell = options.pointsPerColumn > 0 ? options.pointsPerColumn : 4;
    int columns = std::max(1, static_cast<int>(std::ceil(laidOut.canvas.width / cell)));
    if (options.maxColumns > 0 && columns > options.maxColumns) {
        columns = options.maxColumns;
        cell = laidOut.canvas.width / columns;
    }
    const int rows = std::max(1, static_cast<int>(std::ceil(laidOut.canvas.height / (2 * cell))));

    // Each shown line of text goes on the row of its middle, from the column where it starts.
    std::vector<std::optional<TextCell>> texts(static_cast<std::size_t>(columns) * rows);
    for (const draw::Command& command : laidOut.commands) {
        const auto* text = std::get_if<draw::Text>(&command);
        if (text == nullptr) {
            continue;
        }
        const RGBA& c = text->color;
        const Pixel color{byte(c.red), byte(c.green), byte(c.blue), true};
        for (const TextLine& line : text->lines) {
            const double middle = text->origin.y + line.baseline - text->run.font.size * 0.35;
            const int row = static_cast<int>(std::floor(middle / (2 * cell)));
            int column = static_cast<int>(std::lround((text->origin.x + line.x) / cell));
            if (row < 0 || row >= rows) {
                continue;
            }
            // A text's control characters are shown as escapes, never sent: the only escapes
            // this writes are its own colours.
            std::vector<std::string> characters = codePoints(displayText(line.text));
            // Cells narrower than the text's points (a drawing fitted to fewer columns) let a
            // text run past the trailing edge; it moves back to end there instead of losing its
            // end.
            const int overrun = column + static_cast<int>(characters.size()) - columns;
            if (overrun > 0) {
                column = std::max(0, column - overrun);
            }
            for (std::string& character : characters) {
                if (column >= 0 && column < columns) {
                    texts[static_cast<std::size_t>(row) * columns + column] =
                        TextCell{std::move(character), color};
                }
                ++column;
            }
        }
    }

    const std::vector<Pixel> pixels = rasterise(laidOut, columns, rows, cell);
    std::string out;
    if (!options.color) {
        const std::vector<int> levels = inkLevels(pixels);
        for (int row = 0; row < rows; ++row) {
            std::string line;
            for (int column = 0; column < columns; ++column) {
                const auto& text = texts[static_cast<std::size_t>(row) * columns + column];
                const std::size_t upper = static_cast<std::size_t>(row * 2) * columns + column;
                line += text ? std::string_view(text->character)
                             : shapeCharacter(levels[upper], levels[upper + columns],
                                              options.characters);
            }
            line.erase(line.find_last_not_of(' ') + 1);
            out += line + "\n";
        }
        return out;
    }
    Painter painter(out);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const auto& text = texts[static_cast<std::size_t>(row) * columns + column];
            const Pixel& upper = pixels[static_cast<std::size_t>(row * 2) * columns + column];
            const Pixel& lower = pixels[static_cast<std::size_t>(row * 2 + 1) * columns + column];
            if (text) {
                painter.cell(text->color, shown(upper.visible ? upper : lower), text->character);
            } else if (upper.visible) {
                painter.cell(upper, shown(lower), "▀");
            } else if (lower.visible) {
                painter.cell(lower, std::nullopt, "▄");
            } else {
                painter.cell(std::nullopt, std::nullopt, " ");
            }
        }
        painter.endLine();
    }
    return out;
}

} // namespace tovrin::ui
