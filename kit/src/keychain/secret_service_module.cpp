// The Secret Service keychain's operations (secret_service_calls.hpp): libsecret and GLib's D-Bus
// stack, loaded only when a token is read or stored there.

#include "keychain/secret_item_schema.hpp"
#include "keychain/secret_service_calls.hpp"

#include <condition_variable>
#include <libsecret/secret.h>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>

namespace tovrin {

namespace {

template <class T>
struct ObjectRelease {
    void operator()(T* object) const { g_object_unref(object); }
};
template <class T>
using Object = std::unique_ptr<T, ObjectRelease<T>>;

struct ErrorRelease {
    void operator()(GError* error) const { g_error_free(error); }
};
using Error = std::unique_ptr<GError, ErrorRelease>;

struct TableRelease {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};

struct ValueRelease {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};

/// A list of items that releases its items.
struct ItemList {
    explicit ItemList(GList* found) : items(found) {}
    ItemList(ItemList&& other) noexcept : items(std::exchange(other.items, nullptr)) {}
    ItemList& operator=(ItemList&&) = delete;
    ~ItemList() { g_list_free_full(items, g_object_unref); }
    GList* items;
};

/// The cancellable of one operation, cancelled when the operation's time is up, so that every
/// D-Bus call in it returns by then whether the Secret Service answers or not.
class Deadline {
public:
    explicit Deadline(std::chrono::milliseconds limit)
        : cancellable_(g_cancellable_new()), watchdog_([this, limit](std::stop_token finished) {
              std::mutex mutex;
              std::condition_variable_any wake;
              std::unique_lock lock(mutex);
              if (!wake.wait_for(lock, finished, limit,
                                 [&] { return finished.stop_requested(); })) {
                  g_cancellable_cancel(cancellable_.get());
              }
          }) {}

    GCancellable* cancellable() const { return cancellable_.get(); }
    bool expired() const { return g_cancellable_is_cancelled(cancellable_.get()); }

private:
    Object<GCancellable> cancellable_;
    std::jthread watchdog_; // last: it stops and joins before the cancellable goes
};

class Operation {
public:
    explicit Operation(std::chrono::milliseconds timeout) : deadline_(timeout), timeout_(timeout) {}

    GCancellable* cancellable() const { return deadline_.cancellable(); }

    /// The session's Secret Service; a failure here means the session offers none.
    [[nodiscard]] std::expected<Object<SecretService>, KeychainError>
    connect(SecretServiceFlags flags) {
        GError* error = nullptr;
        Object<SecretService> service(secret_service_get_sync(flags, cancellable(), &error));
        if (!service) {
            return std::unexpected(failure(error, KeychainError::Reason::unavailable,
                                           "no Secret Service in this session"));
        }
        return service;
    }

    /// Takes `error` and says what went wrong; `reason` is the reason unless the error says more.
    KeychainError failure(GError* error, KeychainError::Reason reason, std::string_view context) {
        const Error owned(error);
        if (deadline_.expired()) {
            return {KeychainError::Reason::failed, "the Secret Service did not answer within " +
                                                       std::to_string(timeout_.count()) + " ms"};
        }
        if (owned && g_error_matches(owned.get(), SECRET_ERROR, SECRET_ERROR_IS_LOCKED)) {
            reason = KeychainError::Reason::locked;
        } else if (owned && owned->domain == G_DBUS_ERROR &&
                   (owned->code == G_DBUS_ERROR_SERVICE_UNKNOWN ||
                    owned->code == G_DBUS_ERROR_NAME_HAS_NO_OWNER ||
                    (owned->code >= G_DBUS_ERROR_SPAWN_EXEC_FAILED &&
                     owned->code <= G_DBUS_ERROR_SPAWN_NO_MEMORY))) {
            reason = KeychainError::Reason::unavailable;
        }
        std::string description(context);
        if (owned) {
            Error copy(g_error_copy(owned.get()));
            g_dbus_error_strip_remote_error(copy.get());
            description += ": ";
            description += copy->message;
        }
        return {reason, std::move(description)};
    }

private:
    Deadline deadline_;
    std::chrono::milliseconds timeout_;
};

std::unique_ptr<GHashTable, TableRelease> attributesOf(const std::string& service) {
    return std::unique_ptr<GHashTable, TableRelease>(
        secret_attributes_build(&secretItemSchema(), "service", service.c_str(), nullptr));
}

/// Attribute values travel as D-Bus strings, which must be UTF-8 without NUL.
[[nodiscard]] std::expected<std::string, KeychainError> serviceName(std::string_view service) {
    if (!g_utf8_validate_len(service.data(), service.size(), nullptr)) {
        return std::unexpected(KeychainError{KeychainError::Reason::failed,
                                             "a Secret Service item needs a service name of "
                                             "UTF-8 text without NUL"});
    }
    return std::string(service);
}

KeychainError lockedFailure() {
    return {KeychainError::Reason::locked, "the keyring is locked"};
}

/// The items of the service named `service`, searched within `operation`. Without
/// SECRET_SEARCH_UNLOCK in `flags` nothing prompts.
[[nodiscard]] std::expected<ItemList, KeychainError>
search(Operation& operation, std::string_view service, SecretSearchFlags flags) {
    const auto name = serviceName(service);
    if (!name) {
        return std::unexpected(name.error());
    }
    auto secrets = operation.connect(SECRET_SERVICE_NONE);
    if (!secrets) {
        return std::unexpected(std::move(secrets.error()));
    }
    GError* error = nullptr;
    ItemList found{secret_service_search_sync(secrets->get(), &secretItemSchema(),
                                              attributesOf(*name).get(), flags,
                                              operation.cancellable(), &error)};
    if (error != nullptr) {
        return std::unexpected(operation.failure(error, KeychainError::Reason::failed,
                                                 "cannot search the Secret Service"));
    }
    return found;
}

[[nodiscard]] std::expected<std::optional<std::string>, KeychainError>
find(std::chrono::milliseconds timeout, std::string_view service) {
    Operation operation(timeout);
    // An unlocked item comes first when there is one.
    const auto searched = search(operation, service, SECRET_SEARCH_LOAD_SECRETS);
    if (!searched) {
        return std::unexpected(searched.error());
    }
    const ItemList& found = *searched;
    if (found.items == nullptr) {
        return std::nullopt;
    }
    auto* item = SECRET_ITEM(found.items->data);
    const std::unique_ptr<SecretValue, ValueRelease> value(secret_item_get_secret(item));
    if (!value) {
        if (secret_item_get_locked(item)) {
            return std::unexpected(lockedFailure());
        }
        return std::unexpected(KeychainError{KeychainError::Reason::failed,
                                             "the Secret Service did not hand over the item"});
    }
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    return std::string(bytes, length);
}

[[nodiscard]] std::expected<void, KeychainError> deleteItems(std::chrono::milliseconds timeout,
                                                             std::string_view service) {
    Operation operation(timeout);
    const auto searched = search(operation, service, SECRET_SEARCH_ALL);
    if (!searched) {
        return std::unexpected(searched.error());
    }
    const ItemList& found = *searched;
    GError* error = nullptr;
    bool keptLocked = false;
    for (GList* entry = found.items; entry != nullptr; entry = entry->next) {
        auto* item = SECRET_ITEM(entry->data);
        if (secret_item_get_locked(item)) {
            keptLocked = true; // deleting it would ask the user to unlock the keyring
            continue;
        }
        if (!secret_item_delete_sync(item, operation.cancellable(), &error)) {
            return std::unexpected(
                operation.failure(error, KeychainError::Reason::failed, "cannot delete the item"));
        }
    }
    if (keptLocked) {
        return std::unexpected(KeychainError{
            KeychainError::Reason::locked,
            "the keyring is locked and still holds the item, which can only be deleted once the "
            "keyring is unlocked"});
    }
    return {};
}

[[nodiscard]] std::expected<void, KeychainError>
add(std::chrono::milliseconds timeout, std::string_view service, std::string_view data) {
    const auto name = serviceName(service);
    if (!name) {
        return std::unexpected(name.error());
    }
    Operation operation(timeout);
    auto secrets = operation.connect(SECRET_SERVICE_OPEN_SESSION);
    if (!secrets) {
        return std::unexpected(std::move(secrets.error()));
    }
    GError* error = nullptr;
    const Object<SecretCollection> collection(
        secret_collection_for_alias_sync(secrets->get(), SECRET_COLLECTION_DEFAULT,
                                         SECRET_COLLECTION_NONE, operation.cancellable(), &error));
    if (error != nullptr) {
        return std::unexpected(operation.failure(error, KeychainError::Reason::failed,
                                                 "cannot open the default keyring"));
    }
    if (!collection) {
        return std::unexpected(KeychainError{KeychainError::Reason::unavailable,
                                             "the Secret Service has no default keyring"});
    }
    // Creating an item in a locked keyring would ask the user to unlock it.
    if (secret_collection_get_locked(collection.get())) {
        return std::unexpected(lockedFailure());
    }
    const std::unique_ptr<SecretValue, ValueRelease> value(
        secret_value_new(data.data(), static_cast<gssize>(data.size()), "text/plain"));
    const std::string label = "Tovrin: " + *name;
    const Object<SecretItem> item(secret_item_create_sync(
        collection.get(), &secretItemSchema(), attributesOf(*name).get(), label.c_str(),
        value.get(), SECRET_ITEM_CREATE_REPLACE, operation.cancellable(), &error));
    if (!item) {
        return std::unexpected(
            operation.failure(error, KeychainError::Reason::failed, "cannot add the item"));
    }
    return {};
}

} // namespace

} // namespace tovrin

extern "C" [[gnu::visibility("default")]] const tovrin::SecretServiceCalls*
tovrin_secret_service_calls() {
    static constexpr tovrin::SecretServiceCalls calls{tovrin::find, tovrin::deleteItems,
                                                      tovrin::add};
    return &calls;
}

// The kit calls it through this type.
static_assert(std::is_same_v<decltype(tovrin_secret_service_calls), tovrin::SecretServiceEntry>);
