// Uses both libraries through their public headers only: decodes a record and builds a request
// with the kit, and measures a text in the UI kit's own face.
#include <iostream>
#include <tovrin/api.hpp>
#include <tovrin/json/codec.hpp>
#include <tovrin/ui/font_library.hpp>

int main() {
    const auto status = tovrin::json::decode<tovrin::NetworkStatus>(
        R"({"online":3,"address":"a","port":1,"season":2,"updatedAt":0})");
    const auto request = tovrin::API::networkStatus().request("https://api.tovrin.example/api/v1/");
    const auto fonts = tovrin::ui::FontLibrary::load(tovrin::ui::FontLibrary::defaultFaceFolder());
    if (!status || !request || !fonts) {
        return 1;
    }
    const tovrin::ui::ResolvedFont font{tovrin::ui::Font::tovrinTitle, 17};
    std::cout << status->online.value_or(-1) << ' ' << request->url << ' '
              << fonts->faceFor(font).postScriptName << '\n';
    return 0;
}
