#pragma once

#include "tovrin/ui/typography.hpp"

#include <string_view>
#include <vector>

namespace tovrin::ui {

/// The family and weight fontconfig knows a face by. Pango cannot select a face by PostScript
/// name, and the files' own names differ from the kit's ("GeologicaThinRoman-Bold"), so each kit
/// name maps here to what the files declare.
struct FaceSelection {
    std::string_view family;
    int weight = 400;
    bool isKitFace = false;
};

/// The system face and its monospaced design.
inline constexpr std::string_view systemFamily = "Inter";
inline constexpr std::string_view systemMonospacedFamily = "JetBrains Mono";

/// The families of the kit's faces, as their files declare them.
std::vector<std::string_view> kitFamilies();

/// What `font` is drawn with: a kit face by its table entry (a weight override replaces the
/// face's weight), or the system face in the font's weight and design. An unknown PostScript name
/// selects the system face.
FaceSelection selectFace(const Font& font);

} // namespace tovrin::ui
