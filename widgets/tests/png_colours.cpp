// For the command tests: how many opaque pixels of a PNG file have each of the given colours.
// Usage: tovrin_png_colours FILE RRGGBB [RRGGBB...]   prints "RRGGBB COUNT" per colour.
#include "tovrin/ui/image_buffer.hpp"

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "Usage: tovrin_png_colours FILE RRGGBB [RRGGBB...]\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The iterators read the stream buffer directly and leave the stream's flags alone, so what
    // this catches is a file that could not be opened.
    if (!file.good() && !file.eof()) {
        std::cerr << "tovrin_png_colours: cannot read " << argv[1] << '\n';
        return 1;
    }
    const auto image =
        tovrin::ui::decodePNG({reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()});
    if (!image) {
        std::cerr << "tovrin_png_colours: " << argv[1] << ": " << image.error() << '\n';
        return 1;
    }
    for (int argument = 2; argument < argc; ++argument) {
        const std::string colour = argv[argument];
        std::size_t parsed = 0;
        std::uint32_t rgb = 0;
        try {
            // stoul stops at the first character that is not hexadecimal and reports how many it
            // used: 12345G gives 5, which the check below rejects. With no digits at all it
            // throws, and parsed becomes 0.
            rgb = static_cast<std::uint32_t>(std::stoul(colour, &parsed, 16));
        } catch (const std::exception&) {
            parsed = 0;
        }
        if (colour.size() != 6 || parsed != 6) {
            std::cerr << "tovrin_png_colours: not a colour RRGGBB: " << colour << '\n';
            return 2;
        }
        std::size_t count = 0;
        // Four bytes make a pixel; an image without pixels counts 0.
        for (std::size_t at = 0; at + 3 < image->rgba.size(); at += 4) {
            // Red 12, green 34 and blue 56 (hex) pack to 0x123456, the same layout as the parsed
            // argument.
            const std::uint32_t pixel = std::uint32_t{image->rgba[at]} << 16 |
                                        std::uint32_t{image->rgba[at + 1]} << 8 |
                                        image->rgba[at + 2];
            // The condition adds 0 or 1; a pixel with alpha below 255 is left out whatever its
            // colour.
            count += image->rgba[at + 3] == 255 && pixel == rgb;
        }
        std::cout << colour << ' ' << count << '\n';
    }
    return 0;
}
