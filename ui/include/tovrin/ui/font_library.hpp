#pragma once

#include "tovrin/expected.hpp"
#include "tovrin/ui/text_measurer.hpp"
#include "tovrin/ui/typography.hpp"

#include <filesystem>
#include <memory>
#include <string>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// The kit's faces, registered with fontconfig for this process only, beside the system's fonts;
/// measures text with Pango in them. The system face is Inter and its monospaced design JetBrains
/// Mono. A kit face whose file is missing falls back to the system face at the same size and
/// weight, and `load` says so on standard error. Not thread-safe: use one library from one thread
/// at a time.
class FontLibrary final : public TextMeasurer {
public:
    /// Registers every TrueType file (*.ttf) in `folder`; a missing folder leaves only the system
    /// fonts. A warning on standard error names the kit's families that `folder` lacks. Fails only
    /// when fontconfig cannot be set up.
    [[nodiscard]] static std::expected<FontLibrary, std::string>
    load(const std::filesystem::path& folder);
    /// The folder of the kit's faces: share/tovrin/faces of the installation (or the build tree)
    /// the program runs from, found as tovrin/installation.hpp says; when there is none, the first
    /// place it was looked for.
    static std::filesystem::path defaultFaceFolder();

    FontLibrary(FontLibrary&&) noexcept;
    FontLibrary& operator=(FontLibrary&&) noexcept;
    ~FontLibrary() override;

    /// The face a font is drawn with, as read from the face file Pango picked.
    struct Face {
        std::string family;
        int weight = 400; ///< CSS / OpenType scale
        std::string postScriptName;
        bool isFallback = false; ///< the font's own face was not found
    };
    Face faceFor(const ResolvedFont& font) const;

    TextMeasurement measure(const TextRun& run) const override;
    FontMetrics metrics(const ResolvedFont& font) const override;

    struct Impl;
    const Impl& impl() const { return *impl_; }

private:
    explicit FontLibrary(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace tovrin::ui

#pragma GCC visibility pop
