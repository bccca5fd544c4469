// Runs a fuzz target once on each file named, or on every file of each folder named, the way the
// fuzzer would: each input in a buffer of exactly its size, so a read past its end is caught.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (!in || error) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return false;
    }
    const auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    in.read(reinterpret_cast<char*>(bytes.get()), static_cast<std::streamsize>(size));
    LLVMFuzzerTestOneInput(bytes.get(), size);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int index = 1; index < argc; ++index) {
        const std::filesystem::path argument = argv[index];
        if (std::filesystem::is_directory(argument)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(argument)) {
                if (entry.is_regular_file()) {
                    files.push_back(entry.path());
                }
            }
        } else {
            files.push_back(argument);
        }
    }
    bool allRead = true;
    for (const auto& file : files) {
        allRead = replay(file) && allRead;
    }
    std::printf("replayed %zu inputs\n", files.size());
    return allRead && !files.empty() ? 0 : 1;
}
