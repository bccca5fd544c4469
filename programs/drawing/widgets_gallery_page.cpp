// What the kinds' gallery pages share: the gallery's demo service.
#include "tovrin/api_client.hpp"
#include "tovrin/credentials.hpp"
#include "tovrin/response_cache.hpp"
#include "widget_gallery_samples.hpp"

namespace tovrin::host {

std::shared_ptr<const APIClient> galleryClient(const GalleryResources& resources) {
    return std::make_shared<const APIClient>(resources.serviceBase, HttpSession::shared(),
                                             std::make_shared<Credentials>(),
                                             ResponseCache::shared());
}

} // namespace tovrin::host
