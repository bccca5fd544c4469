#include "keychain/secret_item_schema.hpp"

#include "tovrin/build_settings.hpp"

#include <string>

namespace tovrin {

const SecretSchema& secretItemSchema() {
    static const std::string name(build_settings::applicationIdentifier);
    static const SecretSchema schema = {
        name.c_str(),
        SECRET_SCHEMA_NONE,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return schema;
}

} // namespace tovrin
