/*
 * Decodes a small status document and builds a request through the library's public headers,
 * exiting with 1 if either yields nothing and 0 otherwise.
 */
#include <tovrin/api.hpp>
#include <tovrin/json/codec.hpp>

#include <iostream>

int main() {
    const auto status = tovrin::json::decode<tovrin::NetworkStatus>(
        R"({"online":3,"address":"a","port":1,"season":2,"updatedAt":0})");
    const auto request = tovrin::API::networkStatus().request("https://api.tovrin.example/api/v1/");
    if (!status || !request) {
        return 1;
    }
    std::cout << status->online.value_or(-1) << ' ' << request->url << '\n';
    return 0;
}
