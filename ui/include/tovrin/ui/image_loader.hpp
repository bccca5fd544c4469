#pragma once

#include "tovrin/ui/image_buffer.hpp"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin {
class HttpSession;
}

namespace tovrin::ui {

/// Loads the images that views show by URL. Asked while a view is laid out; safe from any thread.
class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    /// The image of `url` once it has loaded. The first ask starts loading it; until it has
    /// loaded, and for good when it failed, the answer is nothing.
    virtual std::shared_ptr<const ImageBuffer> image(const std::string& url) = 0;
};

/// Loads images with one plain GET each through an HTTP session: no token, no response cache, no
/// header of ours. Each URL is loaded once, in the background; a failed load (no answer, a status
/// outside 200–299, or bytes that are not an image `decodeImage` reads) is not tried again.
/// `onChange` is called, on the loading thread, whenever an image has arrived, so that the host can
/// draw again.
class HttpImageLoader final : public ImageLoader {
public:
    explicit HttpImageLoader(std::shared_ptr<HttpSession> session,
                             std::function<void()> onChange = {});
    /// Cancels the loads still running and waits for them.
    ~HttpImageLoader() override;
    HttpImageLoader(const HttpImageLoader&) = delete;
    HttpImageLoader& operator=(const HttpImageLoader&) = delete;

    std::shared_ptr<const ImageBuffer> image(const std::string& url) override;
    /// Blocks until every load started so far has ended.
    void waitUntilIdle() const;

private:
    struct Load {
        bool done = false;
        std::shared_ptr<const ImageBuffer> image;
    };
    void run(const std::string& url, std::stop_token stop);

    std::shared_ptr<HttpSession> session_;
    std::function<void()> onChange_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, Load> loads_;
    std::vector<std::jthread> threads_;
};

} // namespace tovrin::ui

#pragma GCC visibility pop
