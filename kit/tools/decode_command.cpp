/*
 * Checks a JSON document against a named record type by decoding it and printing the re-encoded
 * result. The command description passes the parsed invocation to the handler, which resolves the
 * type name, loads the text from a file or standard input and leaves decoding and encoding to the
 * type's own reencode. Exit status 2 marks an unknown type name, 1 a file that cannot be read or a
 * document that does not decode.
 */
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

int decode(const app::Invocation& invocation) {
    const auto& arguments = invocation.words();
    if (invocation.given("--list")) {
        if (!arguments.empty()) {
            throw app::UsageError("decode --list takes no arguments");
        }
        for (const auto& type : recordTypes()) {
            std::cout << type.name << '\n';
        }
        return 0;
    }
    if (arguments.empty()) {
        throw app::UsageError("decode needs a record type");
    }
    std::string_view name = arguments[0];
    // The suffix is cut off before the lookup, so "Name[]" looks up "Name" and the array flag
    // alone carries the difference on to reencode.
    const bool array = name.ends_with("[]");
    if (array) {
        name.remove_suffix(2);
    }
    const RecordType* type = findRecordType(name);
    if (type == nullptr) {
        printError("unknown record type \"" + std::string(name) +
                   "\"; `tovrin decode --list` lists them");
        return 2;
    }

    std::string document;
    // The size test comes first, so arguments[1] is read only when a second word exists.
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

} // namespace

app::Command decodeCommand() {
    // The minimum is zero words because --list stands alone; the handler therefore checks for a
    // missing type itself.
    return app::Command{
        .name = "decode",
        .summary = "Decode a JSON document strictly as a record and print it back.",
        .words = "TYPE [FILE]",
        .minimumWords = 0,
        .maximumWords = 2,
        .takes = "a record type and at most one file",
        .description =
            "Decodes the JSON document in FILE (standard input when FILE is absent or \"-\") as "
            "the record TYPE, or as an array of them when TYPE ends in \"[]\", and prints the "
            "record encoded back as compact JSON. A document that does not decode prints where "
            "and why, and the exit status is 1.",
        .options = {app::Option{"--list", "", "print the names of the records it knows"}},
        .run = decode,
    };
}

} // namespace tovrin::tool
