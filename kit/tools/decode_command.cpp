#include "decode_command.hpp"

#include "command.hpp"
#include "tovrin/record_catalogue.hpp"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace tovrin::tool {

namespace {
constexpr std::string_view decodeUsage = R"(Usage: tovrin decode TYPE [FILE]
       tovrin decode --list

Decodes the JSON document in FILE (standard input when FILE is absent or "-") as the record TYPE,
or as an array of them when TYPE ends in "[]", and prints the record encoded back as compact JSON.
A document that does not decode prints where and why, and the exit status is 1.
)";
} // namespace

int decodeCommand(std::span<const std::string_view> arguments) {
    if (arguments.empty()) {
        return badUsage("decode needs a record type", decodeUsage);
    }
    if (arguments[0] == "-h" || arguments[0] == "--help") {
        std::cout << decodeUsage;
        return 0;
    }
    if (arguments[0] == "--list") {
        for (const auto& type : recordTypes()) {
            std::cout << type.name << '\n';
        }
        return 0;
    }
    if (arguments.size() > 2) {
        return badUsage("decode takes a record type and at most one file", decodeUsage);
    }
    std::string_view name = arguments[0];
    const bool array = name.ends_with("[]");
    if (array) {
        name.remove_suffix(2);
    }
    const RecordType* type = findRecordType(name);
    if (type == nullptr) {
        return badUsage("unknown record type \"" + std::string(name) +
                            "\"; `tovrin decode --list` lists them",
                        "");
    }

    std::string document;
    if (arguments.size() == 1 || arguments[1] == "-") {
        document.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
        std::ifstream file{std::string(arguments[1]), std::ios::binary};
        if (!file) {
            printError("cannot read " + std::string(arguments[1]));
            return 1;
        }
        std::ostringstream content;
        content << file.rdbuf();
        document = content.str();
    }

    const auto encoded = type->reencode(document, array);
    if (!encoded) {
        printError("not a valid " + std::string(arguments[0]) + ": " +
                   encoded.error().description());
        return 1;
    }
    std::cout << *encoded << '\n';
    return 0;
}

} // namespace tovrin::tool
