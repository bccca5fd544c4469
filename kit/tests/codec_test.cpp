/*
 * Decodes JSON text into records, encodes records back, and checks the values as well as the exact
 * text of failures. The small records below list their keys and members in fields(), and their
 * enum takes its spellings from a WireNames table. Many decoding tests start from one minimal
 * valid status and splice extra members into it, so that a failure comes from the spliced part. A
 * failed decode carries a path and a message, and description() joins the two. The array test
 * depends on running its decodes one after another in one thread, because it looks for elements
 * left over from earlier ones.
 */
#include "tovrin/models/network_status.hpp"

#include "json/codec_impl.hpp"
#include <gtest/gtest.h>
#include <unordered_set>

// A small nested record, so that failure paths through objects and arrays can be checked. Records
// live in namespace tovrin itself, where their equality is found.
namespace tovrin {

enum class Queue { ranked, casual };

// The innermost level of the nested records. An optional percent lets the key be left out, while a
// missing name fails the record.
struct Division {
    std::string name;
    std::optional<double> percent;
    // Pairs each JSON key with the member it fills. The key given here is also the name that shows
    // up in failure paths, so renaming one changes both the accepted JSON and the expected texts.
    static constexpr auto fields() {
        return std::tuple{json::field("name", &Division::name),
                          json::field("percent", &Division::percent)};
    }
};

// The tests build this record with positional braces, as in {Queue::casual, 1400, {"Gold", 0.25}},
// so the member order matters to them and not just to fields().
struct Ladder {
    Queue queue = Queue::ranked;
    std::int64_t elo = 0;
    Division division;
    static constexpr auto fields() {
        return std::tuple{json::field("queue", &Ladder::queue), json::field("elo", &Ladder::elo),
                          json::field("division", &Ladder::division)};
    }
};

// Holds an array of records that hold a record in turn, which gives a failure path an index in its
// middle. Leaving out online is fine, and several texts below do so.
struct Player {
    std::string name;
    std::vector<Ladder> ladders;
    std::optional<bool> online;
    static constexpr auto fields() {
        return std::tuple{json::field("name", &Player::name),
                          json::field("ladders", &Player::ladders),
                          json::field("online", &Player::online)};
    }
};

} // namespace tovrin

// Gives the one accepted spelling of each enumerator. Matching is case-sensitive, so "Ranked" is
// refused, and the failure text lists the names in the order of this table. The specialization has
// to stand before the first decode or encode of a Ladder, since that is where the template gets
// instantiated.
template <>
struct tovrin::json::WireNames<tovrin::Queue> {
    static constexpr std::array table{std::pair{tovrin::Queue::ranked, std::string_view{"ranked"}},
                                      std::pair{tovrin::Queue::casual, std::string_view{"casual"}}};
};

namespace tovrin {
namespace {

// Holds the four required members and none of the optional ones. It must begin with a brace
// directly followed by a member, because statusWith inserts at index 1.
constexpr std::string_view minimalStatus =
    R"({"address":"play.tovrin.example","port":19132,"season":7,"updatedAt":0})";

// Puts members right behind the opening brace and adds the comma itself: "online":0 gives
// {"online":0,"address":... and so on. The argument must therefore hold at least one member and no
// trailing comma. Spliced members come before the base ones, so a repeated key meets its second
// appearance in the base text.
std::string statusWith(std::string_view members) {
    std::string json(minimalStatus);
    json.insert(1, std::string(members) + ",");
    return json;
}

TEST(RecordDecoding, OptionalFieldsAreAbsentWhenMissingOrNull) {
    const auto missing = json::decode<NetworkStatus>(minimalStatus);
    // The streamed text is evaluated only when the check fails, so error() is not read from a
    // successful result. ASSERT is needed here because the lines below dereference the result.
    ASSERT_TRUE(missing) << missing.error().description();
    EXPECT_FALSE(missing->online);
    EXPECT_FALSE(missing->maxPlayers);
    EXPECT_FALSE(missing->version);
    EXPECT_FALSE(missing->isReachable());

    // An explicit null in an optional field must give a record equal to the one whose key was left
    // out.
    const auto null = json::decode<NetworkStatus>(statusWith(R"("online":null,"version":null)"));
    ASSERT_TRUE(null);
    EXPECT_EQ(*null, *missing);

    // Zero players is a reported value, not an absent one. It makes the server reachable and the
    // record unequal to the one without a count.
    const auto zero = json::decode<NetworkStatus>(statusWith(R"("online":0)"));
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->online, 0);
    EXPECT_TRUE(zero->isReachable());
    EXPECT_NE(*zero, *missing);
}

TEST(RecordDecoding, ReadsEveryFieldAndIgnoresUnknownKeys) {
    // The last key unescapes to online2, which shares its beginning with a known key and still has
    // to be treated as unknown. The nested motd value checks that skipping goes past whole arrays
    // and objects, not just to the next comma.
    const auto status = json::decode<NetworkStatus>(
        R"({"online":1287,"maxPlayers":5000,"version":"1.21.50","address":"play.tovrin.example",
            "port":19132,"season":7,"updatedAt":"2025-01-01T00:00:00.5Z",
            "motd":{"lines":["a",{"b":[1,2,null]}]},"\u006fnline2":true})");
    ASSERT_TRUE(status) << status.error().description();
    EXPECT_EQ(status->online, 1287);
    EXPECT_EQ(status->maxPlayers, 5000);
    EXPECT_EQ(status->version, "1.21.50");
    EXPECT_EQ(status->address, "play.tovrin.example");
    EXPECT_EQ(status->port, 19132);
    EXPECT_EQ(status->season, 7);
    // 1735689600 is midnight UTC on 1 January 2025. The half second has an exact binary form, so
    // comparing with == holds.
    EXPECT_EQ(secondsSince1970(status->updatedAt), 1735689600.5);
}

TEST(RecordDecoding, EscapedKeysMatchTheirFields) {
    const auto status = json::decode<NetworkStatus>(statusWith(R"("\u006fnline":3)"));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->online, 3);
}

// One row of the failure table. The json member owns its text because several rows are put
// together at run time, while the name can be a view as it points at a literal.
struct FailureCase {
    std::string_view name;
    std::string json;
    std::string description;
};

// GoogleTest finds this overload through the namespace of its argument and uses it to print a
// parameter, so a failing case shows its short name.
void PrintTo(const FailureCase& failureCase, std::ostream* out) {
    *out << failureCase.name;
}

class RecordDecodingFailure : public ::testing::TestWithParam<FailureCase> {};

// Compares the whole description, so a change to the wording of a failure has to be made in the
// table too. A failure inside a field starts with its path and a colon; one at the root has no
// such prefix.
TEST_P(RecordDecodingFailure, NamesThePathAndWhatWasExpected) {
    const auto decoded = json::decode<NetworkStatus>(GetParam().json);
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error().description(), GetParam().description);
}

// The closing lambda turns each row's name into part of the test name, so names must be unique and
// made of letters, digits or underscores. 9223372036854775808 is one more than the largest signed
// 64-bit value, which makes it the nearest integer that has to fail. The trailing-content row
// begins with a complete valid record, so it fails only because reading goes on to the end of the
// text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordDecodingFailure,
    ::testing::Values(
        FailureCase{"MissingRequired", R"({"port":1,"season":2,"updatedAt":0})",
                    "address: missing, expected a string"},
        FailureCase{"NullRequired", R"({"address":null,"port":1,"season":2,"updatedAt":0})",
                    "address: expected a string, found null"},
        FailureCase{"StringForInteger", statusWith(R"("online":"12")"),
                    "online: expected an integer, found a string"},
        FailureCase{"FractionInInteger", statusWith(R"("online":12.5)"),
                    "online: expected an integer, found 12.5"},
        FailureCase{"IntegerBeyond64Bits", statusWith(R"("online":9223372036854775808)"),
                    "online: expected an integer, found 9223372036854775808, which does not fit "
                    "in 64 signed bits"},
        FailureCase{"NumberForString", statusWith(R"("version":121)"),
                    "version: expected a string, found a number"},
        FailureCase{"BadTimestampText",
                    R"({"address":"a","port":1,"season":2,"updatedAt":"yesterday"})",
                    "updatedAt: Not an ISO-8601 instant: yesterday"},
        FailureCase{"BooleanTimestamp", R"({"address":"a","port":1,"season":2,"updatedAt":true})",
                    "updatedAt: expected a timestamp (seconds since 1970 or ISO-8601 text), found "
                    "a boolean"},
        FailureCase{"ArrayRoot", "[]", "expected an object, found an array"},
        FailureCase{"ScalarRoot", "42", "expected an object or an array, found a number"},
        FailureCase{"TrailingContent", std::string(minimalStatus) + " {}",
                    "invalid JSON: content after the end of the document"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(RecordDecoding, MalformedJSONFails) {
    // In turn: no text at all, an unclosed object, a comma with no member after it, two members
    // without a comma, and a string holding the byte 0xFF, which cannot occur in UTF-8.
    for (const std::string_view json : {"", "{", R"({"address":"a",})",
                                        R"({"address":"a" "port":1})", "{\"address\":\"\xff\"}"}) {
        EXPECT_FALSE(json::decode<NetworkStatus>(json)) << json;
    }
    // Values that only begin like null are neither null nor absent.
    for (const std::string_view members : {R"("online":nul)", R"("version":nonsense)"}) {
        // Both fields are optional, so deciding on the first letter alone would take these values
        // for null and quietly drop them.
        const auto decoded = json::decode<NetworkStatus>(statusWith(members));
        ASSERT_FALSE(decoded) << members;
        EXPECT_EQ(decoded.error().message,
                  "invalid JSON: a value that begins like null but is not null");
    }
    const auto required =
        json::decode<NetworkStatus>(R"({"address":nil,"port":1,"season":2,"updatedAt":0})");
    ASSERT_FALSE(required);
    // For a required field the same message applies, here checked together with its path, rather
    // than the complaint about a missing or null value.
    EXPECT_EQ(required.error().description(),
              "address: invalid JSON: a value that begins like null but is not null");
}

TEST(RecordDecoding, ValuesNoFieldReadsMustStillBeValidJSON) {
    // Each value sits under a key the record does not know, at some depth.
    for (const std::string_view unread : {"[1,,2]",
                                          "01",
                                          "NaN",
                                          R"({"y" 1})",
                                          "[1 2]",
                                          R"({"y":1,})",
                                          "-",
                                          "1.",
                                          ".5",
                                          "1e",
                                          "+1",
                                          "tru",
                                          "nulll",
                                          R"("\x")",
                                          R"("\ud800")",
                                          "[[[[01]]]]",
                                          R"({"a":{"b":[{"c":NaN}]}})",
                                          "0x10",
                                          "Infinity",
                                          "'text'",
                                          "[1]]"}) {
        // Each text becomes the value of a key that is skipped, and the rest of the status stays
        // valid. The text "[1]]" is a complete array followed by a stray bracket, so the fault
        // shows up only after the value has ended.
        const std::string json = statusWith(R"("unknown":)" + std::string(unread));
        const auto decoded = json::decode<NetworkStatus>(json);
        ASSERT_FALSE(decoded) << json;
        // Just the beginning of the message is fixed, because the detail after it differs from one
        // malformed value to the next.
        EXPECT_TRUE(decoded.error().message.starts_with("invalid JSON"))
            << json << ": " << decoded.error().message;
    }
    // Well-formed unknown values of every kind are read past.
    const auto decoded = json::decode<NetworkStatus>(statusWith(
        R"("unknown":[1,-0.5e-3,"t\u00e9\n",true,false,null,{"k":[]},{}],"e\u0073caped":{"x":1})"));
    // Succeeding is not enough: the address stands after the skipped members, so reading it
    // correctly shows that skipping stopped at the right place.
    ASSERT_TRUE(decoded) << decoded.error().description();
    EXPECT_EQ(decoded->address, "play.tovrin.example");
}

TEST(RecordDecoding, NestingIsBoundedAndKeysAppearOnce) {
    // Builds depth opening brackets and as many closing ones. The status object around them adds
    // one more level, so nested(500) reaches 501 and stays within the limit of 512.
    const auto nested = [](std::size_t depth) {
        return statusWith(R"("deep":)" + std::string(depth, '[') + std::string(depth, ']'));
    };
    EXPECT_TRUE(json::decode<NetworkStatus>(nested(500)));
    // The text is well formed and is refused for its depth alone. The depth is far beyond the
    // limit, so a reader that recursed without counting would risk running out of stack here.
    const auto tooDeep = json::decode<NetworkStatus>(nested(100'000));
    ASSERT_FALSE(tooDeep);
    EXPECT_EQ(tooDeep.error().message, "invalid JSON: nested deeper than 512 arrays and objects");

    // The spliced port 1 is read first and the base text's port 19132 is the repeat. Neither value
    // wins; the record fails instead.
    const auto twice = json::decode<NetworkStatus>(statusWith(R"("port":1)"));
    ASSERT_FALSE(twice);
    EXPECT_EQ(twice.error().description(), "port: appears twice in one object");
    // A key spelled with an escape is the same key.
    const auto escaped = json::decode<NetworkStatus>(statusWith(R"("p\u006frt":1)"));
    ASSERT_FALSE(escaped);
    EXPECT_EQ(escaped.error().description(), "port: appears twice in one object");
}

// Feeds numbers written in many ways into an integer field. What counts is the exact value and not
// the spelling: 1500e-2 is the whole number 15, while 15e-1 is 1.5 and fails. Going through a
// double would break this, since 1.00000000000000001 rounds to 1 and would pass as whole.
TEST(RecordDecoding, IntegersAreReadExactlyFromTheirDecimalText) {
    // Tells the two kinds of failure apart, because only outOfRange adds the remark about 64 bits
    // to the message.
    enum class Outcome { whole, fraction, outOfRange };
    struct Case {
        std::string_view text;
        Outcome outcome;
        std::int64_t value = 0;
    };
    // The limits are reached in several spellings. 92233720368547758070e-1 has more digits than 64
    // bits can hold, yet its value is exactly the largest integer, so range may be judged only
    // after the exponent is applied. In the same way 25000000000000000000e-1 fits as 2.5e18, while
    // one more zero gives 2.5e19 and does not. Zero stays zero under a huge exponent, whereas
    // 1e999999999999 must be refused without counting up to it.
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    constexpr auto smallest = std::numeric_limits<std::int64_t>::min();
    for (const Case& c : std::initializer_list<Case>{
             {"12.0", Outcome::whole, 12},
             {"5e2", Outcome::whole, 500},
             {"5E+2", Outcome::whole, 500},
             {"1.5e1", Outcome::whole, 15},
             {"1500e-2", Outcome::whole, 15},
             {"-0.0", Outcome::whole, 0},
             {"0.000e-5", Outcome::whole, 0},
             {"0e999999999999", Outcome::whole, 0},
             {"1e18", Outcome::whole, 1'000'000'000'000'000'000},
             {"9223372036854775807.0", Outcome::whole, largest},
             {"92233720368547758070e-1", Outcome::whole, largest},
             {"-9223372036854775808", Outcome::whole, smallest},
             {"-9223372036854775808.000", Outcome::whole, smallest},
             {"2.500000000000000000", Outcome::fraction},
             {"2.500000000000000000e0", Outcome::fraction},
             {"1.00000000000000001", Outcome::fraction},
             {"15e-1", Outcome::fraction},
             {"25000000000000000000e-19", Outcome::fraction},
             {"1e-999999999999", Outcome::fraction},
             {"250000000000000000000e-1", Outcome::outOfRange},
             {"25000000000000000000e-1", Outcome::whole, 2'500'000'000'000'000'000},
             {"9223372036854775808.0", Outcome::outOfRange},
             {"-9223372036854775809.0", Outcome::outOfRange},
             {"1e19", Outcome::outOfRange},
             {"1e999999999999", Outcome::outOfRange},
             {"123456789012345678901234567890", Outcome::outOfRange},
         }) {
        const auto decoded =
            json::decode<NetworkStatus>(statusWith(R"("online":)" + std::string(c.text)));
        if (c.outcome == Outcome::whole) {
            ASSERT_TRUE(decoded) << c.text << ": " << decoded.error().description();
            EXPECT_EQ(decoded->online, c.value) << c.text;
            // The checks after this read the error, which a successful result does not have.
            continue;
        }
        ASSERT_FALSE(decoded) << c.text << " gave " << decoded->online.value_or(-1);
        // The message repeats the number as it was written, so 15e-1 appears as 15e-1 and not as
        // 1.5.
        const std::string expected =
            "online: expected an integer, found " + std::string(c.text) +
            (c.outcome == Outcome::outOfRange ? ", which does not fit in 64 signed bits" : "");
        EXPECT_EQ(decoded.error().description(), expected);
    }
}

TEST(RecordDecoding, DatesLieInTheYearsOneToNineThousandNineHundredNinetyNine) {
    // Puts the value in unquoted, so a caller passes either a bare number of seconds or a text
    // with its own quotes.
    const auto updatedAt = [](std::string_view value) {
        return json::decode<NetworkStatus>(R"({"address":"a","port":1,"season":2,"updatedAt":)" +
                                           std::string(value) + "}");
    };
    // The lower limit is included: -62135596800 is the first second of year 1. The upper one is
    // approached to a millisecond, since 253402300800 is where year 10000 begins. An offset is
    // applied before the check, so 23:00 at -01:00 on the last day of year 0 is midnight UTC in
    // year 1.
    for (const std::string_view inside :
         {"-62135596800", "253402300799.999", R"("0001-01-01T00:00:00Z")",
          R"("9999-12-31T23:59:59.999Z")", R"("0000-12-31T23:00:00-01:00")"}) {
        EXPECT_TRUE(updatedAt(inside)) << inside;
    }
    // The last text names year 1 but lies outside: 00:30 at +01:00 is 23:30 UTC on the day before.
    for (const std::string_view outside :
         {"1e300", "-1e300", "-62135596800.5", "253402300800", R"("0000-12-31T23:59:59Z")",
          R"("0001-01-01T00:30:00+01:00")"}) {
        const auto decoded = updatedAt(outside);
        ASSERT_FALSE(decoded) << outside;
        EXPECT_EQ(decoded.error().path, "updatedAt");
        EXPECT_TRUE(decoded.error().message.starts_with(
            "expected a date in the years 0001 to 9999, found "))
            << decoded.error().message;
    }
    // An instant can be built from seconds that no calendar date covers, even from NaN. Formatting
    // answers with a fixed text in that case.
    EXPECT_EQ(formatISO8601(instantFromSeconds(1e300)), "invalid date");
    EXPECT_EQ(formatISO8601(instantFromSeconds(std::nan(""))), "invalid date");
    EXPECT_EQ(formatISO8601(calendarStart), "0001-01-01T00:00:00.000Z");
}

TEST(RecordDecoding, FailurePathsRunThroughObjectsAndArrays) {
    // Leaves out the optional percent. Two copies go before the faulty element, which puts that
    // one at index 2 and shows that the index is counted.
    const std::string_view good = R"({"queue":"ranked","elo":1500,"division":{"name":"Gold"}})";
    const auto player = json::decode<Player>(R"({"name":"Steve","ladders":[)" + std::string(good) +
                                             "," + std::string(good) +
                                             R"(,{"queue":"casual","elo":1,"division":{"name":"X",
                                                "percent":"high"}}]})");
    ASSERT_FALSE(player);
    EXPECT_EQ(player.error().description(),
              "ladders[2].division.percent: expected a number, found a string");

    // With an array at the root the path starts at the index, with no name or dot before it.
    const auto badCase = json::decode<std::vector<Ladder>>(
        R"([{"queue":"Ranked","elo":1,"division":{"name":"a"}}])");
    ASSERT_FALSE(badCase);
    EXPECT_EQ(badCase.error().description(),
              R"([0].queue: expected one of "ranked", "casual", found "Ranked")");
}

// The first element is valid and the second lacks updatedAt. No partial list comes back, and the
// path points at the second element, counted from zero.
TEST(RecordDecoding, OneBadElementFailsTheWholeArray) {
    const auto statuses = json::decode<std::vector<NetworkStatus>>(
        "[" + std::string(minimalStatus) + "," + R"({"address":"b","port":1,"season":1})" + "]");
    ASSERT_FALSE(statuses);
    EXPECT_EQ(statuses.error().path, "[1].updatedAt");
}

// Arrays gather in per-thread buffers that are either handed over or emptied: one array after
// another, longer and shorter, failed or nested, each must hold exactly its own elements, and no
// more than a quarter of its length in spare room.
TEST(RecordDecoding, EachArrayHoldsItsOwnElementsWhateverCameBefore) {
    // Gives elements with consecutive elo values, so laddersJSON(2, 100) holds 100 and 101. Each
    // element can then be recognized by its number.
    const auto laddersJSON = [](std::size_t count, std::int64_t firstElo) {
        std::string json = "[";
        for (std::size_t i = 0; i < count; ++i) {
            json += (i == 0 ? "" : ",") + std::string(R"({"queue":"casual","elo":)") +
                    std::to_string(firstElo + static_cast<std::int64_t>(i)) +
                    R"(,"division":{"name":"Gold"}})";
        }
        return json + "]";
    };
    std::int64_t firstElo = 0;
    for (const std::size_t count : {4, 1, 4, 7, 0, 3, 8, 8, 2}) {
        // A step of 100 is larger than the longest array here, so no two rounds share an elo and
        // an element left from an earlier round would show up.
        firstElo += 100;
        const auto ladders = json::decode<std::vector<Ladder>>(laddersJSON(count, firstElo));
        ASSERT_TRUE(ladders) << ladders.error().description();
        ASSERT_EQ(ladders->size(), count);
        // The division drops the remainder: 7 elements may have room for 8, while 3 elements must
        // have room for exactly 3.
        EXPECT_LE(ladders->capacity(), count + count / 4);
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ((*ladders)[i].elo, firstElo + static_cast<std::int64_t>(i));
        }
        // A failure half way through leaves nothing behind for the next array.
        const std::string broken = laddersJSON(count + 1, 0);
        EXPECT_FALSE(json::decode<std::vector<Ladder>>(broken.substr(0, broken.size() - 3)));
    }

    // Here ladder arrays are read while the players' array around them is still being gathered, so
    // the inner ones must not disturb the outer one or each other. With a first elo of 1, the
    // third ladder has 3.
    const std::string player = R"({"name":"Steve","ladders":)" + laddersJSON(3, 1) + "}";
    const auto players =
        json::decode<std::vector<Player>>("[" + player + "," + player + "," + player + "]");
    ASSERT_TRUE(players) << players.error().description();
    ASSERT_EQ(players->size(), 3U);
    for (const Player& each : *players) {
        ASSERT_EQ(each.ladders.size(), 3U);
        EXPECT_EQ(each.ladders.back().elo, 3);
    }
}

TEST(RecordEncoding, EncodesBackToAnEqualRecord) {
    // Fills all the optional fields and includes a line break, quotes and a fraction of a second,
    // which are the parts that could change on the way through text.
    const NetworkStatus full{1287,
                             5000,
                             "1.21.50",
                             "play.tovrin.example\n\"quoted\"",
                             19132,
                             7,
                             instantFromSeconds(1735689600.123456)};
    const NetworkStatus sparse{std::nullopt, std::nullopt, std::nullopt, "a", 1, 2, {}};
    for (const auto& status : {full, sparse}) {
        const auto encoded = json::encode(status);
        ASSERT_TRUE(encoded);
        const auto decoded = json::decode<NetworkStatus>(*encoded);
        ASSERT_TRUE(decoded) << *encoded;
        EXPECT_EQ(*decoded, status) << *encoded;
    }
    // Absent fields are left out rather than written as null, the members follow the record's
    // order, and a date is written as plain seconds unless options say otherwise.
    EXPECT_EQ(*json::encode(sparse), R"({"address":"a","port":1,"season":2,"updatedAt":0})");

    const Player player{"Steve", {{Queue::casual, 1400, {"Gold", 0.25}}}, true};
    const auto decoded = json::decode<Player>(*json::encode(player));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, player);
}

TEST(RecordEncoding, DatesAsISO8601TextReadBackAsTheSameMillisecond) {
    // Selects text instead of seconds for dates. Decoding takes no such option, as it accepts both
    // forms.
    const json::EncodeOptions asText{.dates = json::DateForm::iso8601};
    const struct {
        double seconds;
        std::string_view text;
    } cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {1798695600.25, "2026-12-31T05:40:00.250Z"},
        {-62135596800.0, "0001-01-01T00:00:00.000Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The text keeps three decimals, so the instants compared here are whole milliseconds. A
        // value such as 1735689600.123456 would lose digits and not compare equal.
        const NetworkStatus status{1, 2, std::nullopt, "a", 1, 2, instantFromSeconds(c.seconds)};
        const auto encoded = json::encode(status, asText);
        ASSERT_TRUE(encoded);
        EXPECT_EQ(*encoded, R"({"online":1,"maxPlayers":2,"address":"a","port":1,"season":2,)"
                            R"("updatedAt":")" +
                                std::string(c.text) + "\"}");
        const auto decoded = json::decode<NetworkStatus>(*encoded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, status);
    }
    // A date that no ISO-8601 text holds is no JSON of this form, not a made-up text.
    const NetworkStatus outside{1, 2, std::nullopt, "a", 1, 2, calendarEnd};
    EXPECT_FALSE(json::encode(outside, asText));
    // The same date still encodes as a number of seconds, so the refusal belongs to the text form
    // and not to the date.
    EXPECT_TRUE(json::encode(outside));
}

TEST(RecordEncoding, TextsKeepTheirMeaningAndNothingATerminalActsOnStandsRaw) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"Steve \"S\" \\ é 日本 🧑‍🚀", R"("Steve \"S\" \\ é 日本 🧑‍🚀")"},
        {"a\nb\rc\td\be\ff\x01g\x1b[2J", R"("a\nb\rc\td\be\ff\u0001g\u001b[2J")"},
        {"rub\x7fout", R"("rub\u007fout")"},
        {"\u0080\u009b2J\u009f\u00a0", "\"\\u0080\\u009b2J\\u009f\u00a0\""},
        {"\u202aa\u202eb\u2066c\u2069\u2029", "\"\\u202aa\\u202eb\\u2066c\\u2069\u2029\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::encodeText(c.text), c.written) << c.written;
        // Reads the encoded text back through a plain map, so the escaping is checked against the
        // decoder as well as against the expected spelling.
        const auto again = json::decode<std::map<std::string, std::string>>(
            R"({"t":)" + *json::encodeText(c.text) + "}");
        ASSERT_TRUE(again) << c.written;
        EXPECT_EQ(again->at("t"), c.text);
    }
}

TEST(RecordEncoding, ValuesThatAreNotJSONCannotBeEncoded) {
    // JSON has no way to write infinity. The second text fails for its bytes: 0xC3 opens a
    // two-byte UTF-8 character, and "(" cannot be its second byte.
    EXPECT_FALSE(json::encode(Division{"x", std::numeric_limits<double>::infinity()}));
    EXPECT_FALSE(json::encode(Division{"\xc3(", std::nullopt}));
}

TEST(RecordIdentity, EqualityAndHashingFollowEveryField) {
    const NetworkStatus a{10, 100, "1.21.50", "a", 1, 2, instantFromSeconds(5)};
    NetworkStatus b = a;
    EXPECT_EQ(a, b);
    // Equal records must have equal hashes, or an unordered set would store both.
    EXPECT_EQ(std::hash<NetworkStatus>{}(a), std::hash<NetworkStatus>{}(b));
    b.version = "1.21.51";
    EXPECT_NE(a, b);
    // The second a is dropped as a duplicate, while b stays because its version differs.
    const std::unordered_set<NetworkStatus> set{a, b, a};
    EXPECT_EQ(set.size(), 2u);
}

} // namespace
} // namespace tovrin
