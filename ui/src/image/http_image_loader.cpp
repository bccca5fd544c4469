/*
 * Loads pictures in the background, with one thread for each distinct URL. A first request starts
 * the load and returns null unless it has already finished; later requests return whatever is
 * stored. A finished load is recorded under the mutex, then waiters are woken and the change
 * callback runs on the loading thread.
 */
#include "tovrin/http_session.hpp"
#include "tovrin/ui/image_loader.hpp"

namespace tovrin::ui {

HttpImageLoader::HttpImageLoader(std::shared_ptr<HttpSession> session,
                                 std::function<void()> onChange)
    : session_(std::move(session)), onChange_(std::move(onChange)) {}

HttpImageLoader::~HttpImageLoader() {
    std::vector<std::jthread> threads;
    {
        // The threads are moved out so that they are joined without the lock, which run() needs in
        // order to finish.
        const std::scoped_lock lock(mutex_);
        threads.swap(threads_);
    }
    for (std::jthread& thread : threads) {
        thread.request_stop();
    }
    // The jthreads join as they go.
}

std::shared_ptr<const ImageBuffer> HttpImageLoader::image(const std::string& url) {
    const std::scoped_lock lock(mutex_);
    // A failed load keeps its entry, so its URL is not tried again.
    const auto [load, started] = loads_.try_emplace(url);
    if (started) {
        threads_.emplace_back([this, url](std::stop_token stop) { run(url, std::move(stop)); });
    }
    return load->second.image;
}

void HttpImageLoader::run(const std::string& url, std::stop_token stop) {
    // A plain GET: no token, no Accept header, nothing from or into the response cache.
    HttpRequest request;
    request.url = url;
    request.method = "GET";
    const auto answer = session_->perform(request, std::move(stop));
    std::shared_ptr<const ImageBuffer> image;
    if (answer && answer->statusCode >= 200 && answer->statusCode <= 299) {
        if (auto decoded = decodeImage(std::as_bytes(std::span(answer->body)))) {
            image = std::make_shared<const ImageBuffer>(std::move(*decoded));
        }
    }
    {
        const std::scoped_lock lock(mutex_);
        Load& load = loads_[url];
        load.done = true;
        load.image = image;
    }
    changed_.notify_all();
    // Called with the mutex released, so the callback may call image().
    if (image != nullptr && onChange_) {
        onChange_();
    }
}

void HttpImageLoader::waitUntilIdle() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
        for (const auto& [url, load] : loads_) {
            if (!load.done) {
                return false;
            }
        }
        return true;
    });
}

} // namespace tovrin::ui
