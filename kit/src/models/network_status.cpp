#include "tovrin/models/network_status.hpp"

#include "json/codec_impl.hpp"

TOVRIN_JSON_RECORD(tovrin::NetworkStatus);
