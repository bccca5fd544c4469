/*
 * Decodes a JSON document as the record type named by the first word and prints it encoded again,
 * so the output comes from the decoded record and not from the input text. decodeCommand describes
 * the command; its action calls decode, which looks up the type before it reads the document. Exit
 * status 2 means an unknown type, 1 a document that cannot be read or decoded.
 */
#include "decode_command.hpp"

#include "command.hpp"
#include "tovrin/fs/bounded_read.hpp"
#include "tovrin/http_session.hpp"
#include "tovrin/record_catalogue.hpp"

#include <iostream>
#include <string>
#include <unistd.h>

namespace tovrin::tool {

namespace {

const app::Flag listOption("--list", "print the names of the records it knows");

int decode(const std::vector<std::string>& arguments, bool list) {
    if (list) {
        if (!arguments.empty()) {
            throw app::UsageError("decode --list takes no arguments");
        }
        for (const auto& type : recordTypes()) {
            std::cout << type.name << '\n';
        }
        return 0;
    }
    // The command allows zero words for the sake of --list, so a missing type is caught here.
    if (arguments.empty()) {
        throw app::UsageError("decode needs a record type");
    }
    // Only this view loses the "[]": a word X[] is looked up as X, while arguments[0] keeps the
    // full text for the message below.
    std::string_view name = arguments[0];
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

    // A document is held to the limit of an answer's: any larger one the kit never decodes.
    constexpr std::size_t limit = HttpSession::defaultMaxBodyBytes;
    // The order matters: arguments[1] is read only when there is a second word.
    const bool fromInput = arguments.size() == 1 || arguments[1] == "-";
    const auto document = fromInput
                              ? fs::readStream(STDIN_FILENO, limit, "standard input")
                              : fs::readRegularFile(arguments[1], limit, fs::FinalLink::followed);
    if (!document) {
        // When FILE names something other than a regular file, the message also points the user to
        // standard input.
        const bool notAFile = document.error().reason == fs::ReadError::Reason::notRegularFile;
        printError("cannot decode: " + document.error().description +
                   (notAFile ? " (a stream goes to standard input instead)" : ""));
        return 1;
    }

    const auto encoded = type->reencode(*document, array);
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
            "and why, and the exit status is 1. FILE is a regular file (a link to one is "
            "followed); a document holds at most " +
            std::to_string(HttpSession::defaultMaxBodyBytes / (1024 * 1024)) +
            " MiB, as an answer of the service does.",
        .options = {listOption},
        .run = [](const app::Invocation& invocation) -> app::Action {
            // Copies the words and the flag, so the action can run after the invocation is gone.
            return [words = invocation.words(), list = invocation.given(listOption)] {
                return decode(words, list);
            };
        },
    };
}

} // namespace tovrin::tool
