#include "tovrin/models/mode.hpp"

#include "text/case_mapping.hpp"

#include <algorithm>
#include <initializer_list>

namespace tovrin {

namespace {

std::vector<Mode> modesFromCatalogue(std::initializer_list<ModeKey> keys) {
    const auto& catalogue = Mode::catalogue();
    std::vector<Mode> modes;
    modes.reserve(keys.size());
    for (const ModeKey& key : keys) {
        if (const auto found = catalogue.find(key); found != catalogue.end()) {
            modes.push_back(found->second);
        }
    }
    return modes;
}

/// "sky_wars" → "Sky Wars": the pieces between underscores, empty ones dropped, each word
/// capitalised, joined by one space.
std::string nameFromKey(std::string_view key) {
    std::string name;
    std::size_t start = 0;
    while (start <= key.size()) {
        const std::size_t end = std::min(key.find('_', start), key.size());
        if (end > start) {
            if (!name.empty()) {
                name += ' ';
            }
            name += text::capitalizingWords(key.substr(start, end - start));
        }
        start = end + 1;
    }
    return name;
}

} // namespace

const std::unordered_map<ModeKey, Mode>& Mode::catalogue() {
    using enum Bracket;
    static const std::unordered_map<ModeKey, Mode> modes = [] {
        std::unordered_map<ModeKey, Mode> built;
        for (Mode mode : {
                 Mode{ModeKey::noDebuff, "NoDebuff", solo},
                 Mode{ModeKey::boxing, "Boxing", solo},
                 Mode{ModeKey::frizmine, "Frizmine", solo},
                 Mode{ModeKey::fireballFight, "Fireball Fight", solo},
                 Mode{ModeKey::mlgRush, "MLG Rush", solo},
                 Mode{ModeKey::hct, "HCT Teams", party},
                 Mode{ModeKey::noDebuffFly, "NoDebuff Fly", solo},
                 Mode{ModeKey::sumo, "Sumo", solo},
                 Mode{ModeKey::resistance, "Resistance", solo},
                 Mode{ModeKey::build, "Build", solo},
                 Mode{ModeKey::mace, "Mace", solo},
                 Mode{ModeKey::theBridge, "The Bridge", solo},
                 Mode{ModeKey::bedFight, "Bed Fight", solo},
                 Mode{ModeKey::battleRush, "Battle Rush", solo},
                 Mode{ModeKey::skywarsOres, "SkyWars Ores", solo},
                 Mode{ModeKey::actionPack, "Action Pack", solo},
             }) {
            ModeKey entryKey = mode.key;
            built.emplace(std::move(entryKey), std::move(mode));
        }
        return built;
    }();
    return modes;
}

const std::vector<Mode>& Mode::ladders() {
    static const std::vector<Mode> modes = modesFromCatalogue({
        ModeKey::noDebuff,
        ModeKey::boxing,
        ModeKey::frizmine,
        ModeKey::fireballFight,
        ModeKey::mlgRush,
        ModeKey::hct,
        ModeKey::noDebuffFly,
        ModeKey::sumo,
        ModeKey::mace,
        ModeKey::theBridge,
        ModeKey::bedFight,
        ModeKey::battleRush,
        ModeKey::skywarsOres,
    });
    return modes;
}

const std::vector<Mode>& Mode::tiers() {
    static const std::vector<Mode> modes =
        modesFromCatalogue({ModeKey::noDebuff, ModeKey::boxing, ModeKey::sumo});
    return modes;
}

Mode Mode::of(const ModeKey& key) {
    const auto& modes = catalogue();
    if (const auto found = modes.find(key); found != modes.end()) {
        return found->second;
    }
    return Mode{key, nameFromKey(key.rawValue), Bracket::solo};
}

} // namespace tovrin
