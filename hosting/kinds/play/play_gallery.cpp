/*
 * Builds the one-sample page of the play control from its fixed content, without using the
 * gallery's resources.
 */
#include "gallery.hpp"
#include "kinds/play/play_kind.hpp"
#include "tovrin/widgets/widget_canvas.hpp"

namespace tovrin::host {

GalleryPage PlayKind::galleryPage(const GalleryResources&) {
    const auto family = widgets::WidgetFamily::control;
    GallerySample sample{
        "control", "The control's button; pressing it opens " + widgets::OpenTovrin::perform().url,
        widgets::PlayControl::content(), widgets::canvasOf(family).size};
    // Set by name, which leaves the optional fields before it at their defaults.
    sample.family = family;
    return {std::string(name), "Play control (\"Play Tovrin\")", {std::move(sample)}};
}

} // namespace tovrin::host
