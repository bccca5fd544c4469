/*
 * Fetches a player's profile and head picture, joins them into the entry the widget shows, and
 * makes the link a tap follows. Snapshot and timeline both start a task that runs the static
 * `entry`, and the timeline adds a reload date. The tasks hold copies of the name and of the
 * shared pointers, so they use nothing of the provider after they start.
 */
#include "tovrin/widgets/player_widget.hpp"

#include "tovrin/api/players.hpp"
#include "tovrin/api/skins.hpp"
#include "tovrin/widgets/whitespace.hpp"

#include <array>

namespace tovrin::widgets {

namespace {

/// The characters a URL path may hold as they are.
constexpr std::array<bool, 256> pathCharacters = [] {
    std::array<bool, 256> allowed{};
    for (int c = 0; c < 256; ++c) {
        allowed[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    }
    for (const char c : std::string_view("!$&'()*+,-./:=@_~")) {
        allowed[static_cast<unsigned char>(c)] = true;
    }
    return allowed;
}();

// Every failure here ends as a null head: no URL, no response, or bytes that do not decode. The
// card then leaves the picture out.
std::shared_ptr<const ui::ImageBuffer> downloadHead(const APIClient& client,
                                                    const HttpSession& images,
                                                    std::string_view name, std::stop_token stop) {
    const auto url =
        API::skinURL(name, API::SkinPart::head, PlayerProvider::headSize, client.baseURL());
    if (!url) {
        return nullptr;
    }
    HttpRequest request;
    request.url = url->text();
    request.method = "GET";
    // The status is not examined: whatever arrives is a head if it decodes as an image.
    const auto response = images.perform(request, std::move(stop));
    if (!response) {
        return nullptr;
    }
    auto decoded = ui::decodeImage(std::as_bytes(std::span(response->body)));
    return decoded ? std::make_shared<const ui::ImageBuffer>(std::move(*decoded)) : nullptr;
}

} // namespace

const WidgetDescriptor& PlayerWidget::descriptor() {
    return *TovrinWidgets::widget(kind);
}

std::optional<std::string> PlayerWidget::tapLink(const PlayerEntry& entry) {
    // Without a name there is no player to open, and `content` then sets no link on the view.
    if (entry.name.empty()) {
        return std::nullopt;
    }
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string link = "tovrinmc://player/";
    for (const char c : entry.name) {
        // `char` may be signed; as an unsigned byte it stays within the table's 0 to 255.
        const auto byte = static_cast<unsigned char>(c);
        if (pathCharacters[byte]) {
            link.push_back(c);
        } else {
            // Escapes byte by byte, so a character of several UTF-8 bytes gives several escapes: a
            // space becomes "%20" and "é" (C3 A9) becomes "%C3%A9".
            link += {'%', hex[byte >> 4], hex[byte & 0xF]};
        }
    }
    return link;
}

PlayerProvider::PlayerProvider(std::shared_ptr<const APIClient> client, TaskRunner& tasks,
                               std::shared_ptr<HttpSession> images)
    : client_(std::move(client)), tasks_(tasks), images_(std::move(images)) {}

PlayerEntry PlayerProvider::placeholder(const TimelineContext&) const {
    return PlayerEntry{now(), "Steve", std::nullopt, nullptr};
}

TaskHandle PlayerProvider::snapshot(const PlayerIntent& configuration, const TimelineContext&,
                                    std::function<void(PlayerEntry)> completion) const {
    return tasks_.start([client = client_, images = images_, name = configuration.name,
                         completion = std::move(completion)](std::stop_token stop) {
        completion(entry(*client, images.get(), name, stop));
    });
}

TaskHandle PlayerProvider::timeline(const PlayerIntent& configuration, const TimelineContext&,
                                    std::function<void(Timeline<PlayerEntry>)> completion) const {
    return tasks_.start([client = client_, images = images_, name = configuration.name,
                         completion = std::move(completion)](std::stop_token stop) {
        PlayerEntry built = entry(*client, images.get(), name, stop);
        // Counted from when the answer is in, so a slow request moves the reload back by the time
        // it took.
        const Instant reload = now() + Seconds{reloadInterval};
        completion(Timeline<PlayerEntry>{{std::move(built)}, reload});
    });
}

PlayerEntry PlayerProvider::entry(const APIClient& client, const HttpSession* images,
                                  std::string_view configuredName, std::stop_token stop) {
    // A view into the task's copy of the name, which lives until this call returns. A name of
    // spaces alone counts as none, and no request is made for it.
    const std::string_view name = trimHorizontalWhitespace(configuredName);
    if (name.empty()) {
        return PlayerEntry{now(), "", std::nullopt, nullptr};
    }
    PlayerEntry built;
    // Either may fail alone, also by an exception (memory that ran out while an answer was read,
    // say): the entry then shows what did arrive.
    try {
        // An origin without a profile means that the player does not exist. Any other error leaves
        // both empty, which `wantsRetry` takes as a reason to ask again.
        if (auto answer = client.sendReportingOrigin(API::player(name), stop)) {
            built.profile = std::move(answer->record);
            built.origin = answer->origin;
        } else if (answer.error().isNotFound()) {
            built.origin = AnswerOrigin::network(); // an answer: there is no such player
        }
    } catch (...) {
        // The exception may have come between the two assignments; clearing both keeps half an
        // answer from being shown.
        built.profile.reset();
        built.origin.reset();
    }
    try {
        built.head = images != nullptr ? downloadHead(client, *images, name, stop) : nullptr;
    } catch (...) {
        built.head = nullptr;
    }
    built.date = now();
    // The profile's spelling replaces the typed one, in the tap link too. Without a profile the
    // trimmed input stands.
    built.name = built.profile ? built.profile->player.name : std::string(name);
    return built;
}

} // namespace tovrin::widgets
