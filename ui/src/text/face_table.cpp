/*
 * Translates the kit's PostScript names into the family and weight that fonts are selected by. One
 * table serves both the selection and the list of families, so the two agree on every family name.
 */
#include "text/face_table.hpp"

#include <algorithm>
#include <array>

namespace tovrin::ui {
namespace {

struct KitFace {
    std::string_view postScriptName;
    std::string_view family;
    int weight;
};

constexpr std::array kitFaces{
    KitFace{"Geologica-Medium", "Geologica Thin Roman", 500},
    KitFace{"Geologica-SemiBold", "Geologica Thin Roman", 600},
    KitFace{"Geologica-Bold", "Geologica Thin Roman", 700},
    KitFace{"Onest-Regular", "Onest", 400},
    KitFace{"Onest-Medium", "Onest", 500},
    KitFace{"Onest-SemiBold", "Onest", 600},
    KitFace{"Onest-Bold", "Onest", 700},
    KitFace{"JetBrainsMonoRoman-Regular", "JetBrains Mono", 400},
    KitFace{"JetBrainsMonoRoman-Medium", "JetBrains Mono", 500},
    KitFace{"JetBrainsMonoRoman-Bold", "JetBrains Mono", 700},
};

} // namespace

std::vector<std::string_view> kitFamilies() {
    std::vector<std::string_view> families;
    for (const KitFace& face : kitFaces) {
        // Keeps each family once, in the order of the table: its ten faces give three families.
        if (std::find(families.begin(), families.end(), face.family) == families.end()) {
            families.push_back(face.family);
        }
    }
    return families;
}

FaceSelection selectFace(const Font& font) {
    // 0 stands for no override. "Onest-Bold" with an override of 500 selects Onest at 500, without
    // one at 700.
    const int overridden = font.weightOverride ? static_cast<int>(*font.weightOverride) : 0;
    for (const KitFace& face : kitFaces) {
        if (face.postScriptName == font.face) {
            return {face.family, overridden ? overridden : face.weight, true};
        }
    }
    // The design counts only here; a kit face found above ignores it.
    return {font.design == FontDesign::monospaced ? systemMonospacedFamily : systemFamily,
            overridden ? overridden : static_cast<int>(font.weight), false};
}

} // namespace tovrin::ui
