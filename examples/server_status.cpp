// server-status SERVICE-URL [PLAYER]: prints the community server's status and a player's record,
// asked of the service whose API base URL is SERVICE-URL ("https://api.tovrin.example/api/v1/"),
// signed with the token the user stored for that service (`tovrin sign-in`), if any.

#include "tovrin/api.hpp"
#include "tovrin/api_client.hpp"
#include "tovrin/display_text.hpp"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "Usage: server-status SERVICE-URL [PLAYER]\n";
        return 2;
    }
    const auto client = tovrin::APIClient::forService(argv[1]);

    const auto status = client->send(tovrin::API::networkStatus());
    if (!status) {
        std::cerr << "server-status: " << tovrin::displayText(status.error().message()) << '\n';
        return 1;
    }
    // Texts from the service are shown with their control characters escaped.
    std::cout << tovrin::displayText(status->address) << ':' << status->port << ", season "
              << status->season << ": ";
    if (status->online) {
        std::cout << *status->online << " of " << status->maxPlayers.value_or(0) << " online\n";
    } else {
        std::cout << "not reachable\n";
    }

    const std::string name = argc == 3 ? argv[2] : "Steve";
    const auto profile = client->send(tovrin::API::player(name));
    if (!profile) {
        std::cerr << "server-status: " << tovrin::displayText(profile.error().message()) << '\n';
        return 1;
    }
    const auto& summary = profile->summary;
    std::cout << tovrin::displayText(profile->player.name) << ": " << summary.wins << " wins, "
              << summary.losses << " losses, peak Elo " << summary.peakElo << '\n';
    return 0;
}
