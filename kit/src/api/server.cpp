/*
 * Builds the public network status call once and hands out the same object afterwards.
 */
#include "tovrin/api/server.hpp"

namespace tovrin::API {

const Endpoint<NetworkStatus>& networkStatus() {
    static const Endpoint<NetworkStatus> endpoint =
        Endpoint<NetworkStatus>("network/status", Method::get).needingNoSignIn();
    return endpoint;
}

} // namespace tovrin::API
