#pragma once

#include "tovrin/ui/text_measurer.hpp"
#include "tovrin/ui/typography.hpp"

#include <expected>
#include <filesystem>
#include <memory>
#include <string>

namespace tovrin::ui {

/// The kit's faces, registered with fontconfig for this process only, beside the system's fonts;
/// measures text with Pango in them. The system face is Inter and its monospaced design JetBrains
/// Mono. A kit face whose file is missing falls back to the system face at the same size and
/// weight. Not thread-safe: use one library from one thread at a time.
class FontLibrary final : public TextMeasurer {
public:
    /// Registers every TrueType file (*.ttf) in `folder`; a missing folder leaves only the system
    /// fonts. Fails only when fontconfig cannot be set up.
    static std::expected<FontLibrary, std::string> load(const std::filesystem::path& folder);
    /// Where the build put the converted faces.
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
