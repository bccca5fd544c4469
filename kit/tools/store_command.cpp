/*
 * Parses the words after `tovrin store`, then lists a shop's catalogue or recent purchases, or
 * prints the payment page's URL for an item. storeCommand works in two stages: parse turns the
 * words into an Invocation without touching the network, then run checks the operation, settles
 * which addresses to use and makes one StoreClient call. The two listings share printAnswer, which
 * chooses between JSON and a table; a checkout has its own printer. The result is the exit status:
 * 0 for success, 1 for a failed call, 2 for bad usage.
 */
#include "store_command.hpp"

#include "answer_text.hpp"
#include "command.hpp"
#include "json_output.hpp"
#include "tovrin/app/readable.hpp"
#include "tovrin/app/text_table.hpp"
#include "tovrin/build_settings.hpp"
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/demo/store_data.hpp"
#include "tovrin/display_text.hpp"
#include "tovrin/store/store_client.hpp"

#include <charconv>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace tovrin::tool {

namespace {

// The defaults are spliced in from the build settings, so the help follows them. In each `(default
// )"` the bracket before the quote only ends the raw literal; the bracket the reader sees is the
// first character of the next literal.
std::string storeUsage() {
    return R"(Usage: tovrin store [OPTIONS] items
       tovrin store [OPTIONS] purchases
       tovrin store [OPTIONS] checkout ITEM NICKNAME

Talks to the store platform through which the community sells items, and to the community's
checkout.

  items                   List the shop's catalogue: each item with its category, identifier,
                          name, price (in the currency the shop names) and description.
                          Categories without items are left out.
  purchases               List the shop's recent purchases as the platform lists them.
  checkout ITEM NICKNAME  Ask the community's checkout for the payment page of the item ITEM
                          bought for the player NICKNAME, and print its URL. Nothing is opened
                          or paid: opening the page is your choice.

Options:
  --store URL     the store platform's API base URL (default )" +
           std::string(build_settings::storeAPIBaseURL) + R"()
  --shop ID       the shop's identifier on the platform (default )" +
           std::string(build_settings::shopIdentifier) + R"()
  --checkout URL  the community's checkout endpoint (default )" +
           std::string(build_settings::checkoutURL) + R"()
  --demo          start the demo service in this process and use its store platform, its shop
                  and its checkout; --shop still applies (an unknown shop shows the platform's
                  error)
  --json          print the catalogue or the purchases as their records' JSON instead of a
                  table; a checkout prints its URL either way
  -h, --help      show this help

A table is tab-separated when standard output is not a terminal. A failed call prints its error
and exits with status 1; bad usage exits with status 2.
)";
}

struct Invocation {
    // Views into the caller's arguments, not copies, so an Invocation must not outlive them.
    std::vector<std::string_view> words; ///< the operation and its arguments
    // Empty means "not given", which lets run fall back to the build setting or the demo service's
    // address.
    std::optional<std::string> store;
    std::optional<std::string> shop;
    std::optional<std::string> checkout;
    bool demo = false;
    bool help = false;
    bool json = false;
};

// Thrown by parse and its helpers and caught in storeCommand. It does not derive from
// std::exception, so a handler for that type would miss it.
struct UsageError {
    std::string message;
};

/// The value of `--name VALUE` or `--name=VALUE` at `arguments[i]`, or nothing when the word is
/// another one.
std::optional<std::string> optionValue(std::span<const std::string_view> arguments, std::size_t& i,
                                       std::string_view name) {
    const std::string_view word = arguments[i];
    // For `--store=URL` the '=' must stand at index 7, right after the name, and the value starts
    // at index 8. `--storefront` therefore does not match, and `--store=` yields an empty value,
    // not nothing.
    if (word.starts_with(name) && word.size() > name.size() && word[name.size()] == '=') {
        return std::string(word.substr(name.size() + 1));
    }
    if (word != name) {
        return std::nullopt;
    }
    // Moves the caller's index onto the value, so that parse's loop does not read it again as a
    // word. The index changes only when the name matched.
    if (++i == arguments.size()) {
        throw UsageError{std::string(name) + " needs a value"};
    }
    return std::string(arguments[i]);
}

std::string checkedURL(std::string url, std::string_view option) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        throw UsageError{std::string(option) + " takes an http:// or https:// URL, not \"" + url +
                         "\""};
    }
    return url;
}

Invocation parse(std::span<const std::string_view> arguments) {
    Invocation invocation;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i];
        // A lone "-" counts as a word, and so does everything after the first "--". That is how a
        // nickname with a leading dash gets through: `checkout 5 -- -Nick` gives three words.
        if (optionsEnded || !word.starts_with("-") || word == "-") {
            invocation.words.push_back(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "-h" || word == "--help") {
            invocation.help = true;
        } else if (word == "--demo") {
            invocation.demo = true;
        } else if (word == "--json") {
            invocation.json = true;
        } else if (auto store = optionValue(arguments, i, "--store")) {
            invocation.store = checkedURL(std::move(*store), "--store");
        } else if (auto checkout = optionValue(arguments, i, "--checkout")) {
            invocation.checkout = checkedURL(std::move(*checkout), "--checkout");
        } else if (auto shop = optionValue(arguments, i, "--shop")) {
            if (shop->empty()) {
                throw UsageError{"--shop needs the shop's identifier"};
            }
            invocation.shop = std::move(*shop);
        } else {
            throw UsageError{"unknown option " + std::string(word)};
        }
    }
    // Checked after the loop, so the conflict is found in whichever order the options came. --shop
    // is left out because it may be combined with --demo.
    if (invocation.demo && (invocation.store || invocation.checkout)) {
        throw UsageError{"--demo brings its own store platform and checkout; leave out --store "
                         "and --checkout"};
    }
    return invocation;
}

/// Prints a store answer as its records' JSON, or as the table `tableOf` makes of it.
template <class Answer, class TableOf>
int printAnswer(const std::expected<Answer, APIError>& answer, bool asJSON, TableOf&& tableOf) {
    if (!answer) {
        return reportFailure(answer.error());
    }
    if (asJSON) {
        return printJSON(*answer) ? 0 : 1;
    }
    writeList(std::cout, tableOf(*answer),
              TextContext{.now = now(),
                          .style = app::TableStyle::forDescriptor(STDOUT_FILENO),
                          .limit = std::nullopt});
    return 0;
}

using Align = app::TextTable::Align;

// One row per item, with the category's name repeated on each. A category without items adds no
// row because the inner loop does not run, and a missing description becomes an empty cell.
app::TextTable itemTable(const StoreCatalogue& catalogue) {
    app::TextTable table({{"Category", Align::left, true},
                          {"Item", Align::right},
                          {"Name", Align::left, true},
                          {"Price", Align::right},
                          {"Description", Align::left, true}});
    for (const StoreCategory& category : catalogue.categories) {
        for (const StoreItem& item : category.items) {
            table.addRow({category.name, std::to_string(item.id), item.name,
                          app::readablePrice(item.cost, catalogue.currency),
                          item.description.value_or("")});
        }
    }
    return table;
}

app::TextTable purchaseTable(const std::vector<StorePurchase>& purchases) {
    app::TextTable table(
        {{"Buyer", Align::left, true}, {"Item", Align::right}, {"Name", Align::left, true}});
    for (const StorePurchase& purchase : purchases) {
        table.addRow({purchase.buyer, std::to_string(purchase.item.id), purchase.item.name});
    }
    return table;
}

int printCheckout(const StoreClient& client, std::string_view itemText, std::string_view nickname) {
    std::int64_t item = 0;
    const auto [end, error] =
        std::from_chars(itemText.data(), itemText.data() + itemText.size(), item);
    // The number must fill the whole text: "12abc" stops at 'a' and is refused, as are an empty
    // text and a value too large for 64 bits. This happens before the checkout is contacted, and
    // the empty help keeps the answer to one line.
    if (error != std::errc() || end != itemText.data() + itemText.size()) {
        return badUsage(
            "ITEM is an item's identifier (an integer), not \"" + std::string(itemText) + "\"", "");
    }
    const auto url = client.checkoutURL(item, nickname);
    if (!url) {
        return reportFailure(url.error());
    }
    std::cout << displayText(url->text()) << '\n';
    return 0;
}

int run(const Invocation& invocation) {
    const auto& words = invocation.words;
    const std::string_view operation = words.empty() ? "" : words[0];
    // The count includes the operation itself: checkout, ITEM and NICKNAME make 3. An unknown
    // operation also gets 1 here, which is why the name is tested before the count.
    const std::size_t expectedWords = operation == "checkout" ? 3 : 1;
    if (operation != "items" && operation != "purchases" && operation != "checkout") {
        return badUsage(operation.empty()
                            ? "store needs items, purchases or checkout"
                            : "unknown store operation \"" + std::string(operation) + "\"",
                        storeUsage());
    }
    if (words.size() != expectedWords) {
        return badUsage(operation == "checkout" ? "checkout takes an item and a nickname"
                                                : std::string(operation) + " takes no arguments",
                        storeUsage());
    }

    // Stays null without --demo. It is declared before the client so that it is destroyed after
    // it, and the demo service keeps running for the whole call.
    std::unique_ptr<demo::DemoService> service;
    std::string store(build_settings::storeAPIBaseURL);
    std::string shop(build_settings::shopIdentifier);
    std::string checkout(build_settings::checkoutURL);
    if (invocation.demo) {
        service = std::make_unique<demo::DemoService>();
        store = service->storeBaseURL();
        shop = demo::storeShopIdentifier;
        checkout = service->checkoutURL();
    }
    // An option given by the user wins over the value settled above. With --demo only --shop can
    // do so, since parse refuses the other two.
    const StoreClient client(invocation.store.value_or(store), invocation.shop.value_or(shop),
                             invocation.checkout.value_or(checkout), HttpSession::shared());

    if (operation == "items") {
        return printAnswer(client.catalogue(), invocation.json, itemTable);
    }
    if (operation == "purchases") {
        return printAnswer(client.lastPurchases(), invocation.json, purchaseTable);
    }
    // The word count checked above guarantees that both indexes exist.
    return printCheckout(client, words[1], words[2]);
}

} // namespace

int storeCommand(std::span<const std::string_view> arguments) {
    Invocation invocation;
    try {
        invocation = parse(arguments);
    } catch (const UsageError& error) {
        return badUsage(error.message, storeUsage());
    }
    // Reached only when the whole line parsed, so `--help` next to an unknown option still ends as
    // bad usage.
    if (invocation.help) {
        std::cout << storeUsage();
        return 0;
    }
    try {
        return run(invocation);
    } catch (const std::exception& failure) { // the demo service could not listen
        printError(failure.what());
        return 1;
    }
}

} // namespace tovrin::tool
