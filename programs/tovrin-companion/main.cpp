// tovrin-companion: the companion window that the tovrinmc:// links open, one per session.
//
//   tovrin-companion [--demo | --service URL] [--timeout SECONDS] [--scheme light|dark] home
//   tovrin-companion [...] player NAME
//   tovrin-companion [...] notice TEXT
//
// The window reads the settings itself; a later invocation hands it its command line.

#include "companion_request.hpp"
#include "companion_window.hpp"

#include <clocale>

int main(int argc, char** argv) {
    using namespace tovrin;
    // Texts of the string tables in the user's language; numbers keep the C locale's form.
    std::setlocale(LC_MESSAGES, "");
    const app::Program table =
        companion::program([](const app::Invocation& invocation) -> app::Action {
            return [words = companion::handOver(invocation)] {
                return companion::runCompanion(words);
            };
        });
    return app::runCommandLine(table, argc, argv);
}
