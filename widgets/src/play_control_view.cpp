/*
 * Draws the play button and, on a tap, builds the link result and hands it to the callback given
 * at construction.
 */
#include "tovrin/widgets/play_control_view.hpp"

namespace tovrin::widgets {

PlayControlView::PlayControlView(std::function<void(const OpenURLResult&)> open)
    : open_(std::move(open)) {}

ui::View PlayControlView::body() const {
    using namespace tovrin::ui;
    return Button(HStack({.spacing = 6},
                         {
                             Image::system(std::string(PlayControl::buttonSymbol)),
                             Text::verbatim(std::string(PlayControl::buttonLabel)),
                         }),
                  [open = open_] {
                      // `open` is the action's own copy, so a tap does not need this view to exist
                      // still; an empty function drops the result.
                      const OpenURLResult result = OpenTovrin::perform();
                      if (open) {
                          open(result);
                      }
                  });
}

} // namespace tovrin::widgets
