#include "tovrin/api/server.hpp"

namespace tovrin::API {

const Endpoint<NetworkStatus>& networkStatus() {
    static const Endpoint<NetworkStatus> endpoint("network/status", Method::get);
    return endpoint;
}

} // namespace tovrin::API
