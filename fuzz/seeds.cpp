// Fills a fuzz target's seed corpus: the committed inputs of the target as they stand and, for the
// record decoder, every test fixture paired with each record (and array of it) that decodes it.
#include "fs/files.hpp"
#include "tovrin/record_catalogue.hpp"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

bool write(const fs::path& file, std::string_view bytes) {
    if (!tovrin::fs::replaceFile(file, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "Usage: fuzz_seeds TARGET CORPUS FIXTURES INPUTS\n");
        return 2;
    }
    const std::string_view target = argv[1];
    const fs::path corpus = argv[2];
    const fs::path fixtures = argv[3];
    const fs::path inputs = argv[4];
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(inputs, error)) {
        auto bytes = tovrin::fs::readWholeFile(entry.path());
        if (!bytes || !write(corpus / entry.path().filename(), *bytes)) {
            return 1;
        }
    }
    if (target != "records") {
        return 0;
    }
    const auto types = tovrin::recordTypes();
    for (const auto& entry : fs::directory_iterator(fixtures)) {
        auto json = tovrin::fs::readWholeFile(entry.path());
        if (!json) {
            return 1;
        }
        // The first byte chooses the record and whether the document is an array of it.
        for (std::size_t index = 0; index < types.size(); ++index) {
            for (const bool array : {false, true}) {
                if (!types[index].reencode(*json, array)) {
                    continue;
                }
                std::string seed(1, static_cast<char>(index * 2 + (array ? 1 : 0)));
                seed += *json;
                const auto name = entry.path().stem().string() + "." +
                                  std::string(types[index].name) + (array ? ".array" : "");
                if (!write(corpus / name, seed)) {
                    return 1;
                }
            }
        }
    }
    return 0;
}
