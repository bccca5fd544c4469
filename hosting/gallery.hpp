#pragma once

#include "tovrin/ui/environment.hpp"
#include "tovrin/ui/font_library.hpp"
#include "tovrin/ui/geometry.hpp"
#include "tovrin/ui/view.hpp"
#include "tovrin/widgets/family.hpp"

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tovrin::host {

/// One picture of the gallery: a view in one of its states, drawn on the widget background in the
/// light and the dark style.
struct GallerySample {
    std::string name;    ///< file-name safe: letters, digits and "-"
    std::string caption; ///< what the picture shows, for people
    ui::View view;
    ui::Size canvas{360, 120};
    /// Drawn with a finger down here (the button there pressed).
    std::optional<ui::Point> pressedAt = std::nullopt;
    /// The system the view is shown on.
    ui::SystemVersion system{};
    /// Set for a widget's content: drawn as the host draws that family (its canvas, margins and
    /// rendering mode) instead of on the screen background.
    std::optional<widgets::WidgetFamily> family = std::nullopt;
    /// The data behind the picture (a timeline), shown beside it.
    std::string details = {};
};

/// One page of the gallery: a part of the system with all its samples.
struct GalleryPage {
    std::string name; ///< file-name safe
    std::string title;
    std::vector<GallerySample> samples;
};

/// What pages may draw with beyond their views.
struct GalleryResources {
    /// Loads images by URL (player heads) and waits until they are in.
    std::shared_ptr<ui::ImageLoader> images;
    std::function<void()> waitForImages;
    /// The API base of the service the samples' images come from.
    std::string serviceBase;
    /// The application's image folder (`Modes/`, `Items/`).
    std::filesystem::path imageFolder;
};

/// Makes a page; pages are listed in `galleryPages()`.
using GalleryPageMaker = GalleryPage (*)(const GalleryResources&);

/// The pages of the gallery, in order: the kit's, then each widget kind's
/// (WidgetKind::galleryPage).
const std::vector<GalleryPageMaker>& galleryPages();

/// The UI kit: every component and surface in its states.
GalleryPage kitGalleryPage(const GalleryResources& resources);

/// Writes every page's samples into `folder` as `<page>/<sample>-light.png` and `-dark.png` at 2×,
/// and `index.html` showing them side by side. The error says what could not be written.
[[nodiscard]] std::expected<void, std::string> writeGallery(const std::filesystem::path& folder,
                                                            const std::vector<GalleryPage>& pages,
                                                            const GalleryResources& resources,
                                                            const ui::FontLibrary& fonts);

} // namespace tovrin::host
