#include "tovrin/json/codec.hpp"
#include "tovrin/models/network_status.hpp"

#include <gtest/gtest.h>

TEST(Codec, Smoke) {
    auto s = tovrin::json::decode<tovrin::NetworkStatus>(
        R"({"address":"a","port":1,"season":2,"updatedAt":"2025-01-01T00:00:00.5Z"})");
    ASSERT_TRUE(s) << s.error().description();
}
