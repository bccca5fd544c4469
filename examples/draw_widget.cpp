// draw-widget SERVICE-URL FILE: draws the server widget (small, light, three pixels per point) for
// the status of the service whose API base URL is SERVICE-URL into FILE, a PNG picture.

#include "tovrin/api.hpp"
#include "tovrin/api_client.hpp"
#include "tovrin/display_text.hpp"
#include "tovrin/ui/font_library.hpp"
#include "tovrin/ui/png_svg_renderer.hpp"
#include "tovrin/widgets/widget_content.hpp"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    using namespace tovrin;
    if (argc != 3) {
        std::cerr << "Usage: draw-widget SERVICE-URL FILE\n";
        return 2;
    }
    const auto client = APIClient::forService(argv[1]);

    // The entry a provider would give: the status as answered now, or none when the call failed.
    widgets::ServerEntry entry;
    entry.date = now();
    if (auto answer = client->sendReportingOrigin(API::networkStatus())) {
        entry.status = std::move(answer->record);
        entry.origin = answer->origin;
    } else {
        std::cerr << "draw-widget: " << displayText(answer.error().message())
                  << " (the widget shows the server as unreachable)\n";
    }

    // The kit's faces, installed beside the libraries.
    const auto fonts = ui::FontLibrary::load(ui::FontLibrary::defaultFaceFolder());
    if (!fonts) {
        std::cerr << "draw-widget: " << fonts.error() << '\n';
        return 1;
    }
    const auto family = widgets::WidgetFamily::systemSmall;
    ui::Environment environment;
    environment.interfaceStyle = ui::InterfaceStyle::light;
    environment.displayScale = ui::DisplayScale::x3;
    const auto laidOut = widgets::layoutContent(widgets::ServerWidget::content(entry, family),
                                                family, environment, *fonts);
    const auto png = ui::renderPNG(laidOut, environment.displayScale, *fonts);
    if (!png) {
        std::cerr << "draw-widget: " << png.error() << '\n';
        return 1;
    }
    std::ofstream file(argv[2], std::ios::binary);
    file.write(reinterpret_cast<const char*>(png->data()),
               static_cast<std::streamsize>(png->size()));
    if (!file.flush()) {
        std::cerr << "draw-widget: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
