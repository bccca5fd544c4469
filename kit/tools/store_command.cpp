#include "store_command.hpp"

#include "command.hpp"
#include "tovrin/app/settings.hpp"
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
#include <vector>

namespace tovrin::tool {

namespace {

std::string storeUsage() {
    return R"(Usage: tovrin store [OPTIONS] items
       tovrin store [OPTIONS] purchases
       tovrin store [OPTIONS] checkout ITEM NICKNAME

Talks to the store platform through which the community sells items, and to the community's
checkout.

  items                   Print the shop's catalogue: each category with its items (identifier,
                          name, price, description). Categories without items are left out.
  purchases               Print the shop's recent purchases as the platform lists them.
  checkout ITEM NICKNAME  Ask the community's checkout for the payment page of the item ITEM
                          bought for the player NICKNAME, and print its URL. Nothing is opened
                          or paid: opening the page is your choice.

Options:
  --store URL     the store platform's API base URL (default: the `store` setting, see
                  `tovrin settings`, else )" +
           std::string(build_settings::storeAPIBaseURL) + R"()
  --shop ID       the shop's identifier on the platform (default )" +
           std::string(build_settings::shopIdentifier) + R"()
  --checkout URL  the community's checkout endpoint, on the community service's host (default:
                  the `checkout` setting, else the service's origin + /api/store/checkout)
  --service URL   the community service's API base URL, which the checkout follows (default:
                  the `service` setting)
  --demo          start the demo service in this process and use its store platform, its shop
                  and its checkout; --shop still applies (an unknown shop shows the platform's
                  error)
  -h, --help      show this help

A failed call prints its error and exits with status 1; bad usage exits with status 2.
)";
}

struct Invocation {
    std::vector<std::string_view> words; ///< the operation and its arguments
    std::optional<std::string> store;
    std::optional<std::string> shop;
    std::optional<std::string> checkout;
    std::optional<std::string> service;
    bool demo = false;
    bool help = false;
};

struct UsageError {
    std::string message;
};

/// The value of `--name VALUE` or `--name=VALUE` at `arguments[i]`, or nothing when the word is
/// another one.
std::optional<std::string> optionValue(std::span<const std::string_view> arguments, std::size_t& i,
                                       std::string_view name) {
    const std::string_view word = arguments[i];
    if (word.starts_with(name) && word.size() > name.size() && word[name.size()] == '=') {
        return std::string(word.substr(name.size() + 1));
    }
    if (word != name) {
        return std::nullopt;
    }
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
        if (optionsEnded || !word.starts_with("-") || word == "-") {
            invocation.words.push_back(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "-h" || word == "--help") {
            invocation.help = true;
        } else if (word == "--demo") {
            invocation.demo = true;
        } else if (auto store = optionValue(arguments, i, "--store")) {
            invocation.store = checkedURL(std::move(*store), "--store");
        } else if (auto checkout = optionValue(arguments, i, "--checkout")) {
            invocation.checkout = checkedURL(std::move(*checkout), "--checkout");
        } else if (auto service = optionValue(arguments, i, "--service")) {
            invocation.service = checkedURL(std::move(*service), "--service");
        } else if (auto shop = optionValue(arguments, i, "--shop")) {
            if (shop->empty()) {
                throw UsageError{"--shop needs the shop's identifier"};
            }
            invocation.shop = std::move(*shop);
        } else {
            throw UsageError{"unknown option " + std::string(word)};
        }
    }
    if (invocation.demo && (invocation.store || invocation.checkout || invocation.service)) {
        throw UsageError{"--demo brings its own store platform and checkout; leave out --store, "
                         "--checkout and --service"};
    }
    return invocation;
}

std::string formatCost(double cost) {
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, cost);
    return std::string(digits, written.ptr);
}

int printItems(const StoreClient& client) {
    const auto categories = client.categories();
    if (!categories) {
        return reportFailure(categories.error());
    }
    for (const StoreCategory& category : *categories) {
        std::cout << displayText(category.name) << " (category " << category.id << ")\n";
        for (const StoreItem& item : category.items) {
            std::cout << "  " << item.id << "  " << displayText(item.name) << "  "
                      << formatCost(item.cost);
            if (item.description) {
                std::cout << "  " << displayText(*item.description);
            }
            std::cout << '\n';
        }
    }
    return 0;
}

int printPurchases(const StoreClient& client) {
    const auto purchases = client.lastPurchases();
    if (!purchases) {
        return reportFailure(purchases.error());
    }
    for (const StorePurchase& purchase : *purchases) {
        std::cout << displayText(purchase.buyer) << "  " << displayText(purchase.item.name)
                  << " (item " << purchase.item.id << ")\n";
    }
    return 0;
}

int printCheckout(const StoreClient& client, std::string_view itemText, std::string_view nickname) {
    std::int64_t item = 0;
    const auto [end, error] =
        std::from_chars(itemText.data(), itemText.data() + itemText.size(), item);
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

    std::unique_ptr<demo::DemoService> service;
    std::string store;
    std::string shop(build_settings::shopIdentifier);
    std::string checkout;
    if (invocation.demo) {
        service = std::make_unique<demo::DemoService>();
        store = service->storeBaseURL();
        shop = demo::storeShopIdentifier;
        checkout = service->checkoutURL();
    } else {
        app::SettingOptions options;
        const std::pair<app::SettingKey, const std::optional<std::string>*> given[] = {
            {app::SettingKey::store, &invocation.store},
            {app::SettingKey::checkout, &invocation.checkout},
            {app::SettingKey::service, &invocation.service}};
        for (const auto& [key, value] : given) {
            if (*value) {
                options.emplace(key, **value);
            }
        }
        const auto settings = app::Settings::load(options);
        settings.requireUsable();
        store = settings.store();
        checkout = settings.checkout();
    }
    const StoreClient client(store, invocation.shop.value_or(shop), checkout,
                             HttpSession::shared());

    if (operation == "items") {
        return printItems(client);
    }
    if (operation == "purchases") {
        return printPurchases(client);
    }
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
    if (invocation.help) {
        std::cout << storeUsage();
        return 0;
    }
    try {
        return run(invocation);
    } catch (const std::exception& failure) { // the demo service cannot listen, or a setting is bad
        printError(failure.what());
        return 1;
    }
}

} // namespace tovrin::tool
