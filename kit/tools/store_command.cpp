#include "store_command.hpp"

#include "command.hpp"
#include "tovrin/app/settings.hpp"
#include "tovrin/build_settings.hpp"
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/demo/store_data.hpp"
#include "tovrin/display_text.hpp"
#include "tovrin/store/store_client.hpp"

#include <charconv>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace tovrin::tool {

namespace {

std::optional<std::string> notAnHTTPURL(std::string_view option, std::string_view url) {
    if (url.starts_with("http://") || url.starts_with("https://")) {
        return std::nullopt;
    }
    return std::string(option) + " takes an http:// or https:// URL, not \"" + std::string(url) +
           "\"";
}

std::string formatCost(double cost) {
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, cost);
    return std::string(digits, written.ptr);
}

int printItems(const StoreClient& client, std::string_view store) {
    const auto categories = waitingFor(store, [&] { return client.categories(); });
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

int printPurchases(const StoreClient& client, std::string_view store) {
    const auto purchases = waitingFor(store, [&] { return client.lastPurchases(); });
    if (!purchases) {
        return reportFailure(purchases.error());
    }
    for (const StorePurchase& purchase : *purchases) {
        std::cout << displayText(purchase.buyer) << "  " << displayText(purchase.item.name)
                  << " (item " << purchase.item.id << ")\n";
    }
    return 0;
}

int printCheckout(const StoreClient& client, std::string_view checkout, std::string_view itemText,
                  std::string_view nickname) {
    std::int64_t item = 0;
    const auto [end, error] =
        std::from_chars(itemText.data(), itemText.data() + itemText.size(), item);
    if (error != std::errc() || end != itemText.data() + itemText.size()) {
        throw app::UsageError("ITEM is an item's identifier (an integer), not \"" +
                              std::string(itemText) + "\"");
    }
    const auto url = waitingFor(checkout, [&] { return client.checkoutURL(item, nickname); });
    if (!url) {
        return reportFailure(url.error());
    }
    std::cout << displayText(url->text()) << '\n';
    return 0;
}

/// The store client the options name; `demo` holds the demo service it talks to, if any.
struct StoreChoice {
    std::unique_ptr<demo::DemoService> demo;
    std::string store;
    std::string shop{build_settings::shopIdentifier};
    std::string checkout;

    explicit StoreChoice(const app::Invocation& invocation) {
        if (invocation.given("--demo")) {
            if (invocation.given("--store") || invocation.given("--checkout")) {
                throw app::UsageError("--demo brings its own store platform and checkout; leave "
                                      "out --store and --checkout");
            }
            demo = std::make_unique<demo::DemoService>();
            store = demo->storeBaseURL();
            shop = demo::storeShopIdentifier;
            checkout = demo->checkoutURL();
        } else {
            app::SettingOptions options;
            for (const auto& [key, option] : {std::pair{app::SettingKey::store, "--store"},
                                              std::pair{app::SettingKey::checkout, "--checkout"},
                                              std::pair{app::SettingKey::service, "--service"}}) {
                if (auto value = invocation.value(option)) {
                    options.emplace(key, std::move(*value));
                }
            }
            const auto settings = app::Settings::load(options);
            settings.requireUsable();
            store = settings.store();
            checkout = settings.checkout();
        }
        shop = invocation.value("--shop").value_or(shop);
    }

    StoreClient client() const { return StoreClient(store, shop, checkout, HttpSession::shared()); }
};

} // namespace

app::Command storeCommand() {
    return app::Command{
        .name = "store",
        .summary = "Show the store's catalogue and recent purchases, or check out an item.",
        .description = "Talks to the store platform through which the community sells items, and "
                       "to the community's checkout.",
        .options =
            {
                app::Option{"--store", "URL",
                            "the store platform's API base URL (default: the `store` setting, see "
                            "`tovrin settings`, else " +
                                std::string(build_settings::storeAPIBaseURL) + ")",
                            [](std::string_view url) { return notAnHTTPURL("--store", url); }},
                app::Option{"--shop", "ID",
                            "the shop's identifier on the platform (default " +
                                std::string(build_settings::shopIdentifier) +
                                "; with --demo an unknown shop shows the platform's error)",
                            [](std::string_view shop) -> std::optional<std::string> {
                                if (shop.empty()) {
                                    return "--shop needs the shop's identifier";
                                }
                                return std::nullopt;
                            }},
                app::Option{"--checkout", "URL",
                            "the community's checkout endpoint, on the community service's host "
                            "(default: the `checkout` setting, else the service's origin + "
                            "/api/store/checkout)",
                            [](std::string_view url) { return notAnHTTPURL("--checkout", url); }},
            },
        .programOptions = {"--service", "--demo", "--timeout"},
        .subcommands =
            {
                app::Command{.name = "items",
                             .summary = "Print the shop's catalogue: each category with its items "
                                        "(identifier, name, price, description). Categories "
                                        "without items are left out.",
                             .run =
                                 [](const app::Invocation& invocation) {
                                     const StoreChoice choice(invocation);
                                     return printItems(choice.client(), choice.store);
                                 }},
                app::Command{.name = "purchases",
                             .summary = "Print the shop's recent purchases as the platform lists "
                                        "them.",
                             .run =
                                 [](const app::Invocation& invocation) {
                                     const StoreChoice choice(invocation);
                                     return printPurchases(choice.client(), choice.store);
                                 }},
                app::Command{.name = "checkout",
                             .summary = "Ask the community's checkout for the payment page of the "
                                        "item ITEM bought for the player NICKNAME, and print its "
                                        "URL. Nothing is opened or paid: opening the page is your "
                                        "choice.",
                             .words = "ITEM NICKNAME",
                             .minimumWords = 2,
                             .maximumWords = 2,
                             .takes = "an item and a nickname",
                             .run =
                                 [](const app::Invocation& invocation) {
                                     const StoreChoice choice(invocation);
                                     return printCheckout(choice.client(), choice.checkout,
                                                          invocation.words()[0],
                                                          invocation.words()[1]);
                                 }},
            },
        .subcommandNoun = "operation",
    };
}

} // namespace tovrin::tool
