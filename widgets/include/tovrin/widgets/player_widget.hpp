#pragma once

#include "tovrin/api_client.hpp"
#include "tovrin/http_session.hpp"
#include "tovrin/models/player.hpp"
#include "tovrin/ui/image_buffer.hpp"
#include "tovrin/ui/view.hpp"
#include "tovrin/widgets/bundle.hpp"
#include "tovrin/widgets/task_runner.hpp"
#include "tovrin/widgets/timeline.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin::widgets {

/// The player widget's configuration, edited in the host's widget editor.
struct PlayerIntent {
    static constexpr std::string_view title = "Player";
    /// The player to follow ("Player name"); empty until the user sets one.
    std::string name;
};

/// One entry of the player widget's timeline.
struct PlayerEntry {
    Instant date;
    /// The player's name as shown and linked; empty when no player is configured.
    std::string name;
    /// Absent in the placeholder, when no name is configured and when the request failed.
    std::optional<PlayerProfile> profile;
    /// The player's head picture, when it arrived and was an image.
    std::shared_ptr<const ui::ImageBuffer> head;
    /// Where the profile came from: the service just now (also when it answered that it knows no
    /// such player), or the response cache (the network failed) and when that copy was written.
    /// Absent when the service gave no answer to use, and when no player is configured.
    std::optional<AnswerOrigin> origin = std::nullopt;
};

/// The player widget: one player's head, rank colour, global Elo, place and record. It has no
/// instances.
struct PlayerWidget {
    PlayerWidget() = delete;
    static constexpr std::string_view kind = "player";
    static const WidgetDescriptor& descriptor();
    /// "tovrinmc://player/" + the name with every byte outside letters, digits and
    /// ! $ & ' ( ) * + , - . / : = @ _ ~ percent-encoded; nothing for an empty name (the host's
    /// own tap behaviour applies).
    static std::optional<std::string> tapLink(const PlayerEntry& entry);
    /// The player widget view of `entry` on the widget background, linked to the player's page
    /// when a player is configured (widget_content.hpp).
    static ui::View content(const PlayerEntry& entry, WidgetFamily family);
};

/// Answers the host's requests for the player widget. It holds no state between calls.
class PlayerProvider {
public:
    /// Seconds from the answers to the next reload, whether the requests succeeded or not.
    static constexpr double reloadInterval = 1800;
    /// The head picture's size in pixels.
    static constexpr std::int64_t headSize = 64;

    /// `images` downloads the head pictures: plain GETs, no token, no response cache. Without it
    /// no head is downloaded (for hosts that show none, such as a status line).
    PlayerProvider(std::shared_ptr<const APIClient> client, TaskRunner& tasks,
                   std::shared_ptr<HttpSession> images = HttpSession::shared());

    /// At once, without a request: Steve, dated now, without profile or head.
    PlayerEntry placeholder(const TimelineContext& context) const;
    /// The entry for the configured name, in a task of its own, handed to `completion` once.
    TaskHandle snapshot(const PlayerIntent& configuration, const TimelineContext& context,
                        std::function<void(PlayerEntry)> completion) const;
    /// A timeline of that one entry, reloading 1800 seconds after the answers, handed to
    /// `completion` once.
    TaskHandle timeline(const PlayerIntent& configuration, const TimelineContext& context,
                        std::function<void(Timeline<PlayerEntry>)> completion) const;

private:
    /// The trimmed name's profile, then its head picture (each may fail alone, an exception
    /// included), dated after both.
    static PlayerEntry entry(const APIClient& client, const HttpSession* images,
                             std::string_view configuredName, std::stop_token stop);

    std::shared_ptr<const APIClient> client_;
    TaskRunner& tasks_;
    std::shared_ptr<HttpSession> images_;
};

} // namespace tovrin::widgets

#pragma GCC visibility pop
