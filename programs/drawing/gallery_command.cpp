/*
 * Makes the sample pictures a gallery needs, builds its pages and writes them to a folder. Two
 * faces and a sword are drawn from grids of letters; the faces are served by the demo service, and
 * the sword is saved in a temporary folder. These must be in place before the page makers run,
 * since all pages share one GalleryResources naming the service, the folder and the image loader.
 * The temporary folder goes once the pages are written.
 */
#include "gallery_command.hpp"

#include "error_output.hpp"
#include "gallery.hpp"
#include "tovrin/app/in_process_demo.hpp"
#include "tovrin/http_session.hpp"
#include "tovrin/ui/image_loader.hpp"
#include "tovrin/ui/layout.hpp"
#include "tovrin/ui/png_svg_renderer.hpp"

#include <array>
#include <fstream>
#include <iostream>
#include <random>

namespace tovrin::host {
namespace {

/// Pixel art from rows of palette letters, as PNG bytes (drawn by the kit's own renderer).
std::string pixelArt(const std::vector<std::string_view>& rows,
                     const std::vector<std::pair<char, std::uint32_t>>& colours,
                     const ui::FontLibrary& fonts) {
    auto pixels = std::make_shared<ui::ImageBuffer>();
    pixels->height = static_cast<int>(rows.size());
    // The width comes from the first row, so `rows` must not be empty and each row must be equally
    // long. The sword's 12 rows of 12 letters give 12 × 12 × 4 = 576 bytes.
    pixels->width = static_cast<int>(rows.front().size());
    for (const std::string_view row : rows) {
        for (const char c : row) {
            // A letter missing from the palette stays black, and if one is listed twice the last
            // entry wins. Only '.' is transparent.
            std::uint32_t rgb = 0;
            for (const auto& [letter, value] : colours) {
                rgb = letter == c ? value : rgb;
            }
            pixels->rgba.insert(
                pixels->rgba.end(),
                {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                 static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(c == '.' ? 0 : 255)});
        }
    }
    // One point per pixel at scale x1, so the art is not enlarged.
    const ui::Size size{static_cast<double>(pixels->width), static_cast<double>(pixels->height)};
    const auto png = ui::renderPNG(ui::layout(ui::Image::pixels(pixels), size, {}, fonts),
                                   ui::DisplayScale::x1, fonts);
    return png ? std::string(reinterpret_cast<const char*>(png->data()), png->size()) : "";
}

// The nose is the skin colour less 0x18 per channel: 0xC69C7A gives 0xAE8462. Each skin channel
// must be at least 0x18, or the subtraction borrows from its neighbour.
std::string face(std::uint32_t hair, std::uint32_t skin, std::uint32_t eyes,
                 const ui::FontLibrary& fonts) {
    return pixelArt({"HHHHHHHH", "HHHHHHHH", "HSSSSSSH", "SSSSSSSS", "SWESSEWS", "SSSNNSSS",
                     "SSMSSMSS", "SSMMMMSS"},
                    {{'H', hair},
                     {'S', skin},
                     {'E', eyes},
                     {'W', 0xFFFFFF},
                     {'N', skin - 0x181818},
                     {'M', hair}},
                    fonts);
}

std::string sword(const ui::FontLibrary& fonts) {
    return pixelArt(
        {"..........WW", ".........WLW", "........WLW.", ".......WLW..", "......WLW...",
         ".G..WLW.....", "..GWLW......", "..BGW.......", ".BHBG.......", "BHB..G......",
         "HB..........", "B..........."},
        {{'W', 0xE8F0F0}, {'L', 0xA8C0C8}, {'G', 0x6A4A2A}, {'B', 0x3A2A1A}, {'H', 0x8A6A3A}},
        fonts);
}

} // namespace

int runGallery(const std::filesystem::path& folder) {
    const auto fonts = ui::FontLibrary::load(ui::FontLibrary::defaultFaceFolder());
    if (!fonts) {
        printError(fonts.error());
        return 1;
    }
    const auto service = app::startDemoService();
    service->answer(
        "/api/v1/players/Steve/skin/head",
        {.body = face(0x3B2A1E, 0xC69C7A, 0x4A62C8, *fonts), .contentType = "image/png"});
    service->answer(
        "/api/v1/players/Alex/skin/head",
        {.body = face(0xD9782A, 0xF0C8A0, 0x2E8A3E, *fonts), .contentType = "image/png"});
    // Gives the kit page's missing-head sample a definite failure to show.
    service->answer("/api/v1/players/Nobody/skin/head", {.status = 404, .body = "{}"});

    // The application's images for the samples, in a folder of their own while the gallery is made.
    std::random_device entropy;
    // The random suffix keeps galleries made at the same time apart.
    const std::filesystem::path images =
        std::filesystem::temp_directory_path() / ("tovrin-gallery-" + std::to_string(entropy()));
    std::filesystem::create_directories(images / "Modes");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a page can ask for it.
    std::ofstream(images / "Modes" / "no_debuff.png", std::ios::binary) << sword(*fonts);

    const auto loader = std::make_shared<ui::HttpImageLoader>(HttpSession::shared());
    const GalleryResources resources{loader, [&] { loader->waitUntilIdle(); }, service->baseURL(),
                                     images};
    std::vector<GalleryPage> pages;
    for (const GalleryPageMaker make : galleryPages()) {
        pages.push_back(make(resources));
    }
    const auto written = writeGallery(folder, pages, resources, *fonts);
    std::error_code ignored;
    // Runs before `written` is examined, so the folder goes on success and failure alike. The
    // error code overload keeps a failed removal from throwing.
    std::filesystem::remove_all(images, ignored);
    if (!written) {
        printError(written.error());
        return 1;
    }
    std::size_t pictures = 0;
    for (const GalleryPage& page : pages) {
        // Counts two pictures per sample: the kit page's 23 samples add 46.
        pictures += page.samples.size() * 2;
    }
    std::cout << "Wrote " << pictures << " pictures and " << (folder / "index.html").string()
              << '\n';
    return 0;
}

} // namespace tovrin::host
