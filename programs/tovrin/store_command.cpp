/*
 * Builds the `store` command, whose operations list a shop's catalogue or purchases, or ask a
 * checkout for a payment URL. Running an operation has two stages: its options are first read into
 * StoreOptions, where a bad combination is a usage error, and the returned closure then builds
 * StoreChoice, which starts the demo service or loads the settings. StoreChoice makes the
 * StoreClient and owns the demo it may talk to, so it has to outlive the request. The answer, or
 * its error, ends in printAnswer or printCheckout, whose result is the exit status.
 */
#include "store_command.hpp"

#include "answer_text.hpp"
#include "command.hpp"
#include "json_output.hpp"
#include "tovrin/app/in_process_demo.hpp"
#include "tovrin/app/readable.hpp"
#include "tovrin/app/settings.hpp"
#include "tovrin/app/standard_options.hpp"
#include "tovrin/app/text_table.hpp"
#include "tovrin/build_settings.hpp"
#include "tovrin/demo/store_data.hpp"
#include "tovrin/display_text.hpp"
#include "tovrin/store/store_client.hpp"

#include <charconv>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace tovrin::tool {

namespace {

// Returns the message to show, or nullopt when the URL is accepted. A URL refused for its user
// information leaves with that message and never reaches the last one, which quotes the whole URL.
std::optional<std::string> notAnHTTPURL(std::string_view option, std::string_view url) {
    if (auto problem = app::problemWithUserInformation(option, url)) {
        return problem;
    }
    if (url.starts_with("http://") || url.starts_with("https://")) {
        return std::nullopt;
    }
    return std::string(option) + " takes an http:// or https:// URL, not \"" + std::string(url) +
           "\"";
}

/// Prints a store answer as its records' JSON, or as the table `tableOf` makes of it.
template <class Answer, class TableOf>
int printAnswer(const std::expected<Answer, APIError>& answer, bool asJSON, TableOf&& tableOf) {
    // Has to come first: the answer may be dereferenced only once it is known to hold a value, and
    // a failed call prints neither table nor JSON.
    if (!answer) {
        return reportFailure(answer.error());
    }
    if (asJSON) {
        return printJSON(*answer) ? 0 : 1;
    }
    // The style is chosen for standard output's descriptor because that is the stream the list is
    // written to.
    writeList(std::cout, tableOf(*answer),
              TextContext{.now = now(),
                          .style = app::TableStyle::forDescriptor(STDOUT_FILENO),
                          .limit = std::nullopt});
    return 0;
}

using Align = app::TextTable::Align;

// Makes one row per item, repeating the category's name, so a category without items leaves no
// trace in the table. Rows keep the catalogue's order.
app::TextTable itemTable(const StoreCatalogue& catalogue) {
    app::TextTable table({{"Category", Align::left, true},
                          {"Item", Align::right},
                          {"Name", Align::left, true},
                          {"Price", Align::right},
                          {"Description", Align::left, true}});
    for (const StoreCategory& category : catalogue.categories) {
        for (const StoreItem& item : category.items) {
            // The currency belongs to the catalogue, not to the item, so each price is paired with
            // the same one. A missing description becomes an empty cell, which keeps five cells
            // under five headings.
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

// Parses ITEM strictly before anything is sent, then prints the URL the checkout answers with.
// Returns the exit status; a malformed ITEM is thrown as a usage error instead.
int printCheckout(const StoreClient& client, std::string_view checkout, std::string_view itemText,
                  std::string_view nickname) {
    std::int64_t item = 0;
    const auto [end, error] =
        std::from_chars(itemText.data(), itemText.data() + itemText.size(), item);
    // Both tests are needed: "12a" parses as 12 without an error but stops at the "a", while ""
    // and 9223372036854775808 (one above the largest 64-bit value) set the error. "+5" and " 5"
    // fail too, since from_chars skips neither sign nor space; "-5" passes.
    if (error != std::errc() || end != itemText.data() + itemText.size()) {
        throw app::UsageError("ITEM is an item's identifier (an integer), not \"" +
                              std::string(itemText) + "\"");
    }
    // `checkout` is only the name given to the wait; the request goes to the checkout the client
    // was built with.
    const auto url = waitingFor(checkout, [&] { return client.checkoutURL(item, nickname); });
    if (!url) {
        return reportFailure(url.error());
    }
    // The URL is text from the checkout's answer, so it goes through displayText before it is
    // printed.
    std::cout << displayText(url->text()) << '\n';
    return 0;
}

// Built on the first call and then kept, so the reference stays valid for the program's life;
// StoreOptions relies on that when it takes the option's address. The validator passes the
// option's own name so that the message can say which option was wrong.
const app::Valued<std::string>& storeOption() {
    static const app::Valued<std::string> option = app::textOption(
        app::Option{"--store", "URL",
                    "the store platform's API base URL (default: the `store` setting, see "
                    "`tovrin settings`, else " +
                        std::string(build_settings::storeAPIBaseURL) + ")",
                    [](std::string_view url) { return notAnHTTPURL("--store", url); }});
    return option;
}

// The default named in the help is not applied here: StoreChoice fills it in, because it differs
// with --demo.
const app::Valued<std::string>& shopOption() {
    static const app::Valued<std::string> option =
        app::textOption(app::Option{"--shop", "ID",
                                    "the shop's identifier on the platform (default " +
                                        std::string(build_settings::shopIdentifier) +
                                        "; with --demo an unknown shop shows the platform's error)",
                                    [](std::string_view shop) -> std::optional<std::string> {
                                        // Only an empty identifier is refused; whether the shop
                                        // exists is for the platform to answer.
                                        if (shop.empty()) {
                                            return "--shop needs the shop's identifier";
                                        }
                                        return std::nullopt;
                                    }});
    return option;
}

// Shares its URL check with --store; when it is left out, StoreChoice takes the value from the
// settings.
const app::Valued<std::string>& checkoutOption() {
    static const app::Valued<std::string> option = app::textOption(
        app::Option{"--checkout", "URL",
                    "the community's checkout endpoint, on the community service's host "
                    "(default: the `checkout` setting, else the service's origin + "
                    "/api/store/checkout)",
                    [](std::string_view url) { return notAnHTTPURL("--checkout", url); }});
    return option;
}

/// What the store options ask for: the demo's store, or the platform and checkout they name over
/// the settings.
struct StoreOptions {
    bool demo;
    // Holds just the settings given on the command line; a setting without an entry keeps the
    // value that Settings::load finds.
    app::SettingOptions settings;
    // Unset means the default shop, which StoreChoice picks.
    std::optional<std::string> shop;

    explicit StoreOptions(const app::Invocation& invocation)
        : demo(invocation.given(app::networkOptions().demo)), shop(invocation.get(shopOption())) {
        using SettingGiven =
            std::pair<const app::SettingDescription*, const app::Valued<std::string>*>;
        // Pairs each setting with the option that overrides it. --service belongs here because the
        // default checkout is derived from the service's origin.
        for (const auto& [key, option] :
             {SettingGiven{&app::setting::store, &storeOption()},
              SettingGiven{&app::setting::checkout, &checkoutOption()},
              SettingGiven{&app::setting::service, &app::networkOptions().service}}) {
            if (auto value = invocation.get(*option)) {
                settings.emplace(key, std::move(*value));
            }
        }
        // --shop stays allowed with --demo: it then names the shop to ask the demo's platform for.
        if (demo && (settings.contains(&app::setting::store) ||
                     settings.contains(&app::setting::checkout))) {
            throw app::UsageError("--demo brings its own store platform and checkout; leave out "
                                  "--store and --checkout");
        }
    }
};

/// The store client the options name; `demo` holds the demo service it talks to, if any.
struct StoreChoice {
    // Null without --demo. Destroying it stops the demo service, so the whole StoreChoice must be
    // kept until the client's last call has returned.
    std::unique_ptr<demo::RunningDemo> demo;
    std::string store;
    // Starts as the built-in shop; the demo branch of the constructor replaces it with the demo's
    // own.
    std::string shop{build_settings::shopIdentifier};
    std::string checkout;

    explicit StoreChoice(const StoreOptions& options) {
        if (options.demo) {
            demo = app::startDemoService();
            store = demo->storeBaseURL();
            shop = demo::storeShopIdentifier;
            checkout = demo->checkoutURL();
        } else {
            // The command line's values go in as overrides, and requireUsable runs before any
            // setting is read.
            const auto settings = app::Settings::load(options.settings);
            settings.requireUsable();
            store = settings.get(app::setting::store);
            checkout = settings.get(app::setting::checkout);
        }
        // Runs after both branches so that an explicit --shop wins in either: --demo alone gives
        // the demo's shop, --demo --shop x gives x.
        shop = options.shop.value_or(shop);
    }

    StoreClient client() const { return StoreClient(store, shop, checkout, HttpSession::shared()); }
};

/// A store operation that lists what `fetch` asks the platform for, as `tableOf`'s table or JSON.
template <class Fetch, class TableOf>
app::Command listing(std::string name, std::string summary, Fetch fetch, TableOf tableOf) {
    return app::Command{
        .name = std::move(name),
        .summary = std::move(summary),
        .run = [fetch, tableOf](const app::Invocation& invocation) -> app::Action {
            // The captures are evaluated while the closure is made, so StoreOptions throws its
            // usage error before the action exists and before a demo is started.
            return [fetch, tableOf, options = StoreOptions(invocation),
                    asJSON = invocation.given(app::jsonOption())] {
                // A named local rather than a temporary, because it keeps the demo service running
                // until the answer has been printed.
                const StoreChoice choice(options);
                const StoreClient client = choice.client();
                // `fetch` is a pointer to a StoreClient member function, hence the `.*` call. A
                // default-made stop_token can never be asked to stop, so the call cannot be
                // cancelled through it.
                return printAnswer(
                    waitingFor(choice.store, [&] { return (client.*fetch)(std::stop_token{}); }),
                    asJSON, tableOf);
            };
        }};
}

} // namespace

app::Command storeCommand() {
    return app::Command{
        .name = "store",
        .summary = "Show the store's catalogue and recent purchases, or check out an item.",
        .description = "Talks to the store platform through which the community sells items, and "
                       "to the community's checkout. A list is tab-separated when standard output "
                       "is not a terminal; a checkout prints its URL, with --json too.",
        .options = {storeOption(), shopOption(), checkoutOption()},
        .programOptions =
            [] {
                // The list is finished in a lambda called on the spot, since --json has to be
                // added to the network options' names before the field is initialised.
                auto names = app::networkOptions().names();
                names.emplace_back(app::jsonOption().entry().longName());
                return names;
            }(),
        .subcommands =
            {
                listing("items",
                        "List the shop's catalogue: each item with its category, identifier, "
                        "name, price (in the currency the shop names) and description. Categories "
                        "without items are left out. With --json, the catalogue's JSON.",
                        &StoreClient::catalogue, itemTable),
                listing("purchases",
                        "List the shop's recent purchases as the platform lists them. With --json, "
                        "their JSON.",
                        &StoreClient::lastPurchases, purchaseTable),
                app::Command{.name = "checkout",
                             .summary = "Ask the community's checkout for the payment page of the "
                                        "item ITEM bought for the player NICKNAME, and print its "
                                        "URL. Nothing is opened or paid: opening the page is your "
                                        "choice.",
                             .words = "ITEM NICKNAME",
                             .minimumWords = 2,
                             .maximumWords = 2,
                             .takes = "an item and a nickname",
                             .run = [](const app::Invocation& invocation) -> app::Action {
                                 return [options = StoreOptions(invocation),
                                         words = invocation.words()] {
                                     const StoreChoice choice(options);
                                     // The two indexes rely on minimumWords and maximumWords both
                                     // being 2. The temporary client lasts until printCheckout
                                     // returns, and `choice` outlives it.
                                     return printCheckout(choice.client(), choice.checkout,
                                                          words[0], words[1]);
                                 };
                             }},
            },
        .subcommandNoun = "operation",
    };
}

} // namespace tovrin::tool
