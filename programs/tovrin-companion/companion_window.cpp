// The companion window: one GTK window holding the UI kit's views, painted by the kit's renderer
// into a drawing area in a scrolled window, and taps handed to the kit's interaction layer.

#include "companion_window.hpp"

#include "colour_scheme.hpp"
#include "gtk_start.hpp"
#include "layout_image.hpp"
#include "main_loop.hpp"
#include "screens.hpp"
#include "service_choice.hpp"
#include "tovrin/app/replaced_file.hpp"
#include "tovrin/app/settings.hpp"
#include "tovrin/build_settings.hpp"
#include "tovrin/http_session.hpp"
#include "tovrin/ui/font_library.hpp"
#include "tovrin/ui/image_loader.hpp"
#include "tovrin/ui/interaction.hpp"
#include "tovrin/ui/metrics.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/ui/view_node.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <expected>
#include <filesystem>
#include <gtk/gtk.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovrin::companion {

namespace {

/// The widest a screen's column grows on a wide window, in points.
constexpr double readableWidth = 680;
constexpr int defaultWidth = 720;
constexpr int defaultHeight = 820;
constexpr int minimumWidth = 560;
constexpr int minimumHeight = 360;
/// The height a screen is laid out in: more than any screen needs.
constexpr double measuringHeight = 100000;
constexpr double unbounded = std::numeric_limits<double>::infinity();

void say(const std::string& message) {
    g_printerr("tovrin-companion: %s\n", message.c_str());
}

/// The service a request names: the demo, another service by URL, or the build's.
struct ServiceName {
    bool demo = false;
    std::optional<std::string> url;
    bool operator==(const ServiceName&) const = default;
};

/// The service of a request: the demo, or the one the settings name, read now in this process's
/// environment with the request's --service over the `service` setting; the error says why the
/// settings cannot be used.
[[nodiscard]] std::expected<ServiceName, std::string> serviceOf(const Request& request) {
    if (request.demo) {
        return ServiceName{.demo = true, .url = std::nullopt};
    }
    app::SettingOptions given;
    if (request.service) {
        given.emplace(&app::setting::service, *request.service);
    }
    const app::Settings settings = app::Settings::load(given);
    try {
        settings.requireUsable();
    } catch (const app::SettingsError& error) {
        return std::unexpected(error.what());
    }
    return ServiceName{.demo = false,
                       .url = settings.isBuildService()
                                  ? std::nullopt
                                  : std::optional(settings.get(app::setting::service))};
}

class Companion {
public:
    Companion(GtkApplication* application, ui::FontLibrary fonts,
              std::optional<std::filesystem::path> report)
        : application_(application), fonts_(std::move(fonts)), report_(std::move(report)),
          colours_([this] { relayout(); }) {}

    ~Companion() {
        if (window_ != nullptr) {
            gtk_widget_destroy(window_);
        }
        images_.reset();
    }
    Companion(const Companion&) = delete;
    Companion& operator=(const Companion&) = delete;

    void show(const Request& request, const ServiceName& service) {
        scheme_ = request.scheme;
        useService(service);
        if (window_ == nullptr) {
            makeWindow();
        }
        open(request.screen, request.subject);
        gtk_window_present(GTK_WINDOW(window_));
    }

private:
    void useService(const ServiceName& name) {
        if (service_ && serviceName_ == name) {
            return;
        }
        // What shows the old service's data goes with it.
        screen_.reset();
        service_.emplace(name.demo  ? host::ServiceChoice::demo()
                         : name.url ? host::ServiceChoice(*name.url)
                                    : host::ServiceChoice());
        serviceName_ = name;
    }

    /// A loader of pictures for a new screen: the old screen's pictures, and the threads that
    /// loaded them, go with it (cancelled and waited for), so a window kept open holds only those
    /// of the screen it shows.
    void newPictures() {
        images_.reset();
        images_ = std::make_shared<ui::HttpImageLoader>(
            HttpSession::shared(), [self = std::weak_ptr(alive_)] {
                // Pictures arrive in bursts (a leaderboard's heads): the ones that arrive before
                // the main loop gets to the first are laid out with it.
                gtk_support::onMainLoop([self] {
                    if (const auto companion = self.lock()) {
                        (*companion)->picturesArrived();
                    }
                });
            });
        picturesPending_ = false;
    }

    void picturesArrived() {
        if (std::exchange(picturesPending_, true)) {
            return;
        }
        gtk_support::onMainLoop([self = std::weak_ptr(alive_)] {
            if (const auto companion = self.lock()) {
                (*companion)->picturesPending_ = false;
                (*companion)->relayout();
            }
        });
    }

    void open(ScreenKind kind, const std::string& subject) {
        screen_.reset(); // its fetches end before the next screen's start
        newPictures();
        screen_ =
            makeScreen(kind, subject,
                       ScreenContext{.client = service_->client(),
                                     .changed =
                                         [this] {
                                             if (screen_) {
                                                 rebuild();
                                             }
                                         },
                                     .open =
                                         [self = std::weak_ptr(alive_)](ScreenKind next,
                                                                        std::string nextSubject) {
                                             gtk_support::onMainLoop([self, next, nextSubject] {
                                                 if (const auto companion = self.lock();
                                                     companion && (*companion)->window_) {
                                                     (*companion)->open(next, nextSubject);
                                                 }
                                             });
                                         }});
        if (GtkAdjustment* scroll =
                gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scroller_))) {
            gtk_adjustment_set_value(scroll, 0);
        }
        rebuild();
    }

    void makeWindow() {
        window_ = gtk_application_window_new(application_);
        gtk_window_set_default_size(GTK_WINDOW(window_), defaultWidth, defaultHeight);
        scroller_ = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller_), GTK_POLICY_NEVER,
                                       GTK_POLICY_AUTOMATIC);
        gtk_widget_set_size_request(scroller_, minimumWidth, minimumHeight);
        area_ = gtk_drawing_area_new();
        gtk_widget_add_events(area_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
        gtk_container_add(GTK_CONTAINER(scroller_), area_);
        gtk_container_add(GTK_CONTAINER(window_), scroller_);
        g_signal_connect(area_, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t* cairo, Companion* c) {
                             c->draw(cairo);
                             return TRUE;
                         }),
                         this);
        g_signal_connect(area_, "button-press-event",
                         G_CALLBACK(+[](GtkWidget*, GdkEventButton* event, Companion* companion) {
                             if (event->type != GDK_BUTTON_PRESS ||
                                 event->button != GDK_BUTTON_PRIMARY) {
                                 return gboolean{FALSE};
                             }
                             companion->press({event->x, event->y});
                             return gboolean{TRUE};
                         }),
                         this);
        g_signal_connect(area_, "button-release-event",
                         G_CALLBACK(+[](GtkWidget*, GdkEventButton* event, Companion* companion) {
                             if (event->button != GDK_BUTTON_PRIMARY) {
                                 return gboolean{FALSE};
                             }
                             companion->release({event->x, event->y});
                             return gboolean{TRUE};
                         }),
                         this);
        g_signal_connect_swapped(scroller_, "size-allocate",
                                 G_CALLBACK(+[](Companion* companion, GdkRectangle* allocation) {
                                     companion->resized(allocation->width, allocation->height);
                                 }),
                                 this);
        g_signal_connect_swapped(area_, "notify::scale-factor",
                                 G_CALLBACK(+[](Companion* companion) { companion->relayout(); }),
                                 this);
        g_signal_connect_swapped(window_, "destroy",
                                 G_CALLBACK(+[](Companion* companion) { companion->closed(); }),
                                 this);
        gtk_widget_show_all(window_);
    }

    /// The window is gone: so are the screen and its fetches (cancelled and waited for here).
    void closed() {
        screen_.reset();
        laidOut_ = {};
        pressedLayout_.reset();
        content_ = view_ = ui::View();
        image_.reset();
        window_ = scroller_ = area_ = nullptr;
    }

    void resized(int width, int height) {
        if (width == width_ && height == height_) {
            return;
        }
        width_ = width;
        height_ = height;
        relayout();
    }

    bool dark() const { return scheme_ ? *scheme_ == "dark" : colours_.dark(); }

    int scale() const {
        return area_ == nullptr ? 1 : std::clamp(gtk_widget_get_scale_factor(area_), 1, 3);
    }

    ui::Environment environment() const {
        ui::Environment environment;
        environment.interfaceStyle = dark() ? ui::InterfaceStyle::dark : ui::InterfaceStyle::light;
        environment.displayScale = static_cast<ui::DisplayScale>(scale());
        environment.imageLoader = images_;
        return environment;
    }

    /// The screen's view, made again.
    void rebuild() {
        if (!screen_ || window_ == nullptr) {
            return;
        }
        content_ = screen_->view().padding(ui::Space::s5).readableWidth(readableWidth);
        view_ = content_.frame(
            ui::FrameLimits{.maxHeight = unbounded, .alignment = ui::Alignment::top});
        gtk_window_set_title(GTK_WINDOW(window_), screen_->title().c_str());
        relayout();
    }

    /// The view laid out again at the window's width, as tall as it is.
    void relayout() {
        if (!screen_ || area_ == nullptr) {
            return;
        }
        const double width = width_ > 1 ? width_ : defaultWidth;
        const ui::Environment environment = this->environment();
        // Laid out at the top of a canvas taller than any screen, which then ends where the
        // screen does.
        laidOut_ = ui::layout(view_, {width, measuringHeight}, environment, fonts_);
        const ui::Rect content = laidOut_.frameOf(content_).value_or(ui::Rect{});
        const double height = std::ceil(content.y + content.height);
        laidOut_.canvas.height = height;
        pressedLayout_.reset();
        gtk_widget_set_size_request(area_, -1, static_cast<int>(height));
        image_.reset();
        gtk_widget_queue_draw(area_);
        report();
    }

    void draw(cairo_t* cairo) {
        const ui::RGBA ground = ui::Palette::background.resolve(dark() ? ui::InterfaceStyle::dark
                                                                       : ui::InterfaceStyle::light);
        cairo_set_source_rgb(cairo, ground.red, ground.green, ground.blue);
        cairo_paint(cairo);
        if (!image_ || image_->scale() != scale()) {
            auto image = gtk_support::LayoutImage::draw(pressedLayout_ ? *pressedLayout_ : laidOut_,
                                                        scale(), fonts_);
            if (!image) {
                say(image.error());
                return;
            }
            image_ = std::move(*image);
        }
        cairo_set_source_surface(cairo, image_->surface(), 0, 0);
        cairo_paint(cairo);
    }

    void press(ui::Point point) {
        pressedAt_ = point;
        if (ui::buttonAt(laidOut_, point) != nullptr) {
            pressedLayout_ = ui::layoutPressed(view_, {laidOut_.canvas.width, measuringHeight},
                                               environment(), fonts_, point);
            pressedLayout_->canvas = laidOut_.canvas;
            image_.reset();
            gtk_widget_queue_draw(area_);
        }
    }

    /// A tap is a press and a release on the same button.
    void release(ui::Point point) {
        const std::optional<ui::Point> pressedAt = std::exchange(pressedAt_, std::nullopt);
        if (pressedLayout_) {
            pressedLayout_.reset();
            image_.reset();
            gtk_widget_queue_draw(area_);
        }
        if (!pressedAt) {
            return;
        }
        const ui::PlacedButton* down = ui::buttonAt(laidOut_, *pressedAt);
        const ui::PlacedButton* up = ui::buttonAt(laidOut_, point);
        if (down == nullptr || up == nullptr || down->node != up->node) {
            return;
        }
        // The action changes the screen (a choice, a fetch started again) or asks for another
        // one, which comes later; the laid-out view it belongs to lives until it has returned.
        ui::tap(laidOut_, point);
        rebuild();
    }

    void report() const {
        if (!report_) {
            return;
        }
        const auto number = [](double value) { return std::to_string(std::lround(value)); };
        const auto frame = [&](const ui::Rect& rect) {
            return number(rect.x) + " " + number(rect.y) + " " + number(rect.width) + " " +
                   number(rect.height);
        };
        std::string text = "state " + screen_->state() + "\nstyle " + (dark() ? "dark" : "light") +
                           "\ncanvas " + number(laidOut_.canvas.width) + " " +
                           number(laidOut_.canvas.height) + "\n";
        for (const ui::PlacedFrame& placed : laidOut_.frames) {
            if (const auto* words = std::get_if<ui::nodes::Text>(&placed.node->kind)) {
                text += "text " + frame(placed.frame) + " " + words->content + "\n";
            } else if (const auto* image =
                           std::get_if<ui::nodes::ImageElement>(&placed.node->kind)) {
                if (const auto* remote = std::get_if<ui::Image::Remote>(&image->image.source())) {
                    text += "image " + frame(placed.frame) + " " + remote->url + "\n";
                }
            }
        }
        for (const ui::PlacedButton& button : laidOut_.buttons) {
            text += "button " + frame(button.frame) + "\n";
        }
        if (const auto written = app::replaceFileWhole(*report_, text); !written) {
            say(written.error());
        }
    }

    GtkApplication* application_;
    ui::FontLibrary fonts_;
    std::optional<std::filesystem::path> report_;
    std::optional<std::string> scheme_;
    std::optional<ServiceName> serviceName_;
    std::optional<host::ServiceChoice> service_;
    std::shared_ptr<ui::HttpImageLoader> images_;
    bool picturesPending_ = false; ///< a layout for pictures that have arrived is on its way
    GtkWidget* window_ = nullptr;
    GtkWidget* scroller_ = nullptr;
    GtkWidget* area_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<Screen> screen_;
    /// The screen's view in the window's column, and that at the top of what is laid out.
    ui::View content_;
    ui::View view_;
    ui::LayoutResult laidOut_;
    /// The view drawn with a finger down on a button, while it is.
    std::optional<ui::LayoutResult> pressedLayout_;
    std::optional<ui::Point> pressedAt_;
    std::optional<gtk_support::LayoutImage> image_;
    std::shared_ptr<Companion*> alive_ = std::make_shared<Companion*>(this);
    /// Last but one, so that what its changes lay out is there.
    gtk_support::DesktopColourScheme colours_;
};

/// What the application's signals reach.
struct Running {
    GtkApplication* application = nullptr;
    std::unique_ptr<Companion> companion;
};

int commandLine(GApplication*, GApplicationCommandLine* line, Running* running) {
    int count = 0;
    gchar** arguments = g_application_command_line_get_arguments(line, &count);
    std::vector<std::string> words(arguments + std::min(count, 1), arguments + count);
    g_strfreev(arguments);
    // The "--" that runCompanion put first, if GApplication left it (it leaves one that comes
    // first and takes away any other).
    if (!words.empty() && words.front() == "--") {
        words.erase(words.begin());
    }
    const auto request = readHandOver(words);
    if (!request) {
        g_application_command_line_printerr(line, "%s", request.error().output.c_str());
        return request.error().status;
    }
    const auto service = serviceOf(*request);
    if (!service) {
        g_application_command_line_printerr(line, "tovrin-companion: %s\n",
                                            service.error().c_str());
        return 1;
    }
    if (!running->companion) {
        auto fonts = ui::FontLibrary::load(ui::FontLibrary::defaultFaceFolder());
        if (!fonts) {
            g_application_command_line_printerr(line, "tovrin-companion: %s\n",
                                                fonts.error().c_str());
            return 1;
        }
        std::optional<std::filesystem::path> report;
        if (const char* file = std::getenv("TOVRIN_COMPANION_REPORT"); file && *file != '\0') {
            report = file;
        }
        running->companion =
            std::make_unique<Companion>(running->application, std::move(*fonts), report);
    }
    running->companion->show(*request, *service);
    return 0;
}

} // namespace

int runCompanion(const std::vector<std::string>& words) {
    if (!gtk_support::startGtk("tovrin-companion", "the companion window")) {
        return 1;
    }
    const std::string id(build_settings::applicationIdentifier);
    Running running{gtk_application_new(id.c_str(), G_APPLICATION_HANDLES_COMMAND_LINE), nullptr};
    g_signal_connect(running.application, "command-line", G_CALLBACK(commandLine), &running);
    // GApplication reads options of its own in the words before it hands them on, up to a "--":
    // this one, so that the words arrive as they are (commandLine drops it).
    std::vector<std::string> arguments{"tovrin-companion", "--"};
    arguments.insert(arguments.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const int status = g_application_run(G_APPLICATION(running.application),
                                         static_cast<int>(arguments.size()), argv.data());
    running.companion.reset();
    g_object_unref(running.application);
    return status;
}

} // namespace tovrin::companion
