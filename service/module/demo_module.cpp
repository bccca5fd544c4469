// The demo module (tovrin/demo/running_demo.hpp): the demo service behind one entry point.

#include "tovrin/demo/demo_service.hpp"
#include "tovrin/demo/running_demo.hpp"

#include <type_traits>

namespace {

class ModuleDemo final : public tovrin::demo::RunningDemo {
public:
    std::string baseURL() const override { return service_.baseURL(); }
    std::string storeBaseURL() const override { return service_.storeBaseURL(); }
    std::string checkoutURL() const override { return service_.checkoutURL(); }
    void answer(std::string path, tovrin::demo::Reply reply) override {
        service_.answer(std::move(path), std::move(reply));
    }

private:
    tovrin::demo::DemoService service_;
};

} // namespace

extern "C" [[gnu::visibility("default")]] void
tovrin_demo_start(std::unique_ptr<tovrin::demo::RunningDemo>& started) {
    started = std::make_unique<ModuleDemo>();
}

// The programs call it through this type.
static_assert(std::is_same_v<decltype(tovrin_demo_start), tovrin::demo::DemoStarter>);
