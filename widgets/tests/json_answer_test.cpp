// `tovrin … --json` prints the answer as the service sent it, once all of it has decoded.
#include "support/child_program.hpp"
#include "support/raw_peer.hpp"
#include "support/temporary_folder.hpp"

#include <gtest/gtest.h>
#include <string>

namespace tovrin {
namespace {

// Each row serves one body and compares exit status and standard output exactly. The first would
// change if the program wrote the JSON anew from its records: the spacing, the unread key "next"
// and the figure 2.0 must all survive. A newline is added only where the body lacks one, as in the
// first row but not the second.
TEST(ServiceJSON, IsTheServicesOwnAnswerOnceItDecodesWhole) {
    const struct {
        std::string what;
        std::string body;
        int exitStatus;
        std::string out;
    } cases[] = {
        {"spacing, a key no record reads and a date with microseconds, kept",
         "{ \"online\": 3, \"maxPlayers\": 10, \"address\": \"a\", \"port\": 1, \"season\": 1,\n"
         "  \"updatedAt\": \"2026-12-31T20:15:00.123456Z\", \"next\": {\"x\": [1, 2.0]} }",
         0,
         "{ \"online\": 3, \"maxPlayers\": 10, \"address\": \"a\", \"port\": 1, \"season\": 1,\n"
         "  \"updatedAt\": \"2026-12-31T20:15:00.123456Z\", \"next\": {\"x\": [1, 2.0]} }\n"},
        {"a C1 control in a string, escaped as JSON",
         "{\"online\":3,\"maxPlayers\":10,\"address\":\"a\u009b2J\",\"port\":1,\"season\":1,"
         "\"updatedAt\":0}\n",
         0,
         "{\"online\":3,\"maxPlayers\":10,\"address\":\"a\\u009b2J\",\"port\":1,\"season\":1,"
         "\"updatedAt\":0}\n"},
        {"an answer that does not decode, not printed",
         R"({"online":"many","maxPlayers":10,"address":"a","port":1,"season":1,"updatedAt":0})", 1,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A peer for each row, answering with that row's body whatever the earlier rows were sent.
        testing::RawPeer service(testing::RawPeer::jsonAnswer(c.body));
        // A new folder each time also means an empty cache, so no row can be answered with what an
        // earlier one stored.
        const testing::TemporaryFolder folder;
        const testing::ProgramEnd end =
            testing::run(TOVRIN_PROGRAM, {"status", "--json", "--service", service.baseURL()},
                         {"XDG_CACHE_HOME=" + folder.path().string(),
                          "XDG_CONFIG_HOME=" + folder.path().string(),
                          "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent"});
        EXPECT_EQ(end.exitStatus, c.exitStatus) << end.err;
        // For the row whose "online" is a word, this demands empty output: nothing may be printed
        // before decoding has succeeded.
        EXPECT_EQ(end.out, c.out);
    }
}

} // namespace
} // namespace tovrin
