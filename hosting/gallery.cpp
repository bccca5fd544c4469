/*
 * Writes a folder of PNG samples and an index.html that shows them in tables, light beside dark.
 * Each page gets a subfolder, and its HTML is gathered in memory while its images are drawn and
 * written. Samples are laid out once beforehand to get their images loading, then again in both
 * styles for the drawing itself. The index is written last, so a failure on the way leaves the
 * images written so far but no new index. The page makers listed at the end supply one page for
 * the kit and one per widget kind.
 */
#include "gallery.hpp"

#include "output_file.hpp"
#include "tovrin/ui/image_loader.hpp"
#include "tovrin/ui/interaction.hpp"
#include "tovrin/ui/layout.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/ui/png_svg_renderer.hpp"
#include "tovrin/widgets/widget_canvas.hpp"
#include "tovrin/widgets/widget_content.hpp"
#include "widget_kinds.hpp"

#include <sstream>

namespace tovrin::host {
namespace {

// Works in one pass over the input, so the ampersands it adds are not escaped again. Single quotes
// pass unchanged, so the result fits element text and attributes in double quotes, the only places
// it is used here.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

ui::LayoutResult laidOut(const GallerySample& sample, ui::InterfaceStyle style,
                         const GalleryResources& resources, const ui::FontLibrary& fonts) {
    ui::Environment environment;
    environment.interfaceStyle = style;
    // Must stay the scale that writeGallery passes to renderPNG, so that layout and pixels agree.
    environment.displayScale = ui::DisplayScale::x2;
    environment.systemVersion = sample.system;
    environment.imageLoader = resources.images;
    environment.imageFolder = resources.imageFolder;
    // A sample with a family is laid out as a real widget of that family; its canvas then only
    // sets the size at which the index shows the image.
    if (sample.family) {
        return widgets::layoutContent(sample.view, *sample.family, environment, fonts);
    }
    // The sample on the widget background, as a screen shows it.
    const ui::View shown = sample.view.padding(16)
                               .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity})
                               .background(ui::Shape::rectangle().fill(ui::Palette::background));
    // A pressed sample takes the same view and canvas, with the point of the press in addition.
    if (sample.pressedAt) {
        return ui::layoutPressed(shown, sample.canvas, environment, fonts, *sample.pressedAt);
    }
    return ui::layout(shown, sample.canvas, environment, fonts);
}

// The two vibrant class names are put together in writeGallery from "vibrant-" and the style's
// file suffix, so the names here and the suffixes there must change together.
constexpr std::string_view pageStyle = R"(<style>
body { font-family: Inter, sans-serif; margin: 2rem; background: #EEF2EA; color: #0C120B; }
h2 { margin-top: 2.5rem; }
table { border-collapse: collapse; }
td { padding: 0.5rem 1rem 0.5rem 0; vertical-align: middle; }
td.caption { max-width: 18rem; }
img { display: block; }
pre { margin: 0.5rem 0 0; font-size: 0.75rem; white-space: pre-wrap; }
/* The lock screen's wallpaper behind accessories, which draw no background of their own and
   light content in both styles: a daylight wallpaper dark enough to read it on. */
td.vibrant-light { background: linear-gradient(135deg, #4E6A84, #6F8566); }
td.vibrant-dark { background: linear-gradient(135deg, #1B2A3A, #2E3B2A); }
</style>)";

} // namespace

std::expected<void, std::string> writeGallery(const std::filesystem::path& folder,
                                              const std::vector<GalleryPage>& pages,
                                              const GalleryResources& resources,
                                              const ui::FontLibrary& fonts) {
    // With an error code the call reports failure by value instead of throwing, and a folder that
    // already exists is no failure, so a gallery can be written over an earlier one.
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        return std::unexpected("cannot make the folder " + folder.string() + ": " +
                               failure.message());
    }
    // Lay every sample out once so that its images start loading, then wait for them.
    for (const GalleryPage& page : pages) {
        for (const GallerySample& sample : page.samples) {
            (void)laidOut(sample, ui::InterfaceStyle::light, resources, fonts);
        }
    }
    // The wait is optional: without a function set, drawing starts straight away with whatever the
    // loader has by then.
    if (resources.waitForImages) {
        resources.waitForImages();
    }

    std::ostringstream index;
    index << "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          << "<title>Tovrin gallery</title>\n"
          << pageStyle << "\n</head>\n<body>\n<h1>Tovrin gallery</h1>\n";
    for (const GalleryPage& page : pages) {
        // The page's name serves as its folder and as part of the image paths, while its title is
        // only shown as text.
        std::filesystem::create_directories(folder / page.name, failure);
        if (failure) {
            return std::unexpected("cannot make the folder " + (folder / page.name).string() +
                                   ": " + failure.message());
        }
        index << "<h2>" << escaped(page.title) << "</h2>\n<table>\n"
              << "<tr><th></th><th>Light</th><th>Dark</th></tr>\n";
        for (const GallerySample& sample : page.samples) {
            index << "<tr><td class=\"caption\"><b>" << escaped(sample.name) << "</b><br>"
                  << escaped(sample.caption);
            if (!sample.details.empty()) {
                index << "<pre>" << escaped(sample.details) << "</pre>";
            }
            index << "</td>";
            // A sample without a family is never vibrant, as it is drawn on its own background and
            // needs no wallpaper behind it.
            const bool vibrant = sample.family && widgets::renderingMode(*sample.family) ==
                                                      widgets::RenderingMode::vibrant;
            // The order matches the Light and Dark column headings written above.
            for (const auto& [style, suffix] : {std::pair{ui::InterfaceStyle::light, "light"},
                                                std::pair{ui::InterfaceStyle::dark, "dark"}}) {
                // A sample called "small" gives small-light.png and small-dark.png, so sample
                // names must be unique within a page or the later one replaces the earlier one's
                // files.
                const std::string file = sample.name + "-" + suffix + ".png";
                const auto png = ui::renderPNG(laidOut(sample, style, resources, fonts),
                                               ui::DisplayScale::x2, fonts);
                if (!png) {
                    return std::unexpected(page.name + "/" + file + ": " + png.error());
                }
                const auto written = replaceOutputFile(
                    folder / page.name / file,
                    std::string_view(reinterpret_cast<const char*>(png->data()), png->size()));
                if (!written) {
                    return written;
                }
                // The image path is relative to the index, so the folder can be moved as a whole.
                // Width and height are the canvas's logical size, not the PNG's pixels: a layout
                // 100 wide has 200 pixels at x2 and is still shown 100 wide.
                index << (vibrant ? std::string("<td class=\"vibrant-") + suffix + "\">"
                                  : std::string("<td>"))
                      << "<img src=\"" << escaped(page.name + "/" + file) << "\" width=\""
                      << sample.canvas.width << "\" height=\"" << sample.canvas.height
                      << "\" alt=\"" << escaped(sample.caption) << "\"></td>";
            }
            index << "</tr>\n";
        }
        index << "</table>\n";
    }
    index << "</body>\n</html>\n";
    return replaceOutputFile(folder / "index.html", index.str());
}

const std::vector<GalleryPageMaker>& galleryPages() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. It holds the makers without calling them: the kit's first, then the kinds' in
    // the order forEachKind visits them.
    static const std::vector<GalleryPageMaker> pages = [] {
        std::vector<GalleryPageMaker> each{kitGalleryPage};
        forEachKind(
            [&]<class Kind>(std::type_identity<Kind>) { each.push_back(Kind::galleryPage); });
        return each;
    }();
    return pages;
}

} // namespace tovrin::host
