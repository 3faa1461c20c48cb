/*
 * Completes requests and lets routines wait for them.
 */
#include "engine/platform/Http.h"

namespace engine {

void Http::HandOver(HttpRequest& request, HttpResponse response) {
    request.response_ = std::move(response);
    request.done_ = true;
}

detail::SetWait WaitForResponse(std::shared_ptr<const HttpRequest> request) {
    // The lambda shares ownership, keeping the request alive while waiting.
    return WaitUntil([request = std::move(request)] { return request->IsDone(); });
}

}  // namespace engine
