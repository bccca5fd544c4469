// The least a C++ program on this stack does to print the status line: one libcurl request, the
// answer's "online" read with simdjson's on-demand parser, one printf. bench/footprint measures
// its peak memory beside curl's and the host's, which shows how much of the host's is the C++
// runtime and the libraries themselves rather than the host's own code:
//   tovrin_minimal_request URL

#include <cstdio>
#include <curl/curl.h>
#include <simdjson.h>
#include <string>

namespace {

size_t collect(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tovrin_minimal_request URL\n");
        return 2;
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL* easy = curl_easy_init();
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, argv[1]);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    if (const CURLcode code = curl_easy_perform(easy); code != CURLE_OK) {
        std::fprintf(stderr, "tovrin_minimal_request: %s\n", curl_easy_strerror(code));
        return 1;
    }
    curl_easy_cleanup(easy);
    simdjson::ondemand::parser parser;
    const simdjson::padded_string padded(body);
    simdjson::ondemand::document document;
    std::int64_t online = 0;
    if (parser.iterate(padded).get(document) || document["online"].get_int64().get(online)) {
        std::fprintf(stderr, "tovrin_minimal_request: the answer holds no \"online\" count\n");
        return 1;
    }
    std::printf("Tovrin · %lld online\n", static_cast<long long>(online));
    curl_global_cleanup();
}
