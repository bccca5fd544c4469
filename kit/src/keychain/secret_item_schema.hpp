#pragma once

#include <libsecret/secret.h>

namespace tovrin {

/// The schema of the Secret Service items that hold the tokens: the application identifier as its
/// name, the token's service as its one attribute.
const SecretSchema& secretItemSchema();

} // namespace tovrin
