#pragma once

#include <filesystem>

namespace tovrin::host {

/// `tovrin-widgets gallery`: writes every gallery page into `folder`, with the pictures the samples
/// show served by a demo service started in this process. Returns the exit status.
int runGallery(const std::filesystem::path& folder);

} // namespace tovrin::host
