#include "tovrin/api_client.hpp"

#include "tovrin/build_settings.hpp"

#include "json/kit_records.hpp"

namespace tovrin {

namespace {

/// The problem document the service may send with a failing status; other members are ignored.
struct Problem {
    std::optional<std::string> title;
    std::optional<std::string> detail;

    static constexpr auto fields() {
        return std::tuple{json::field("title", &Problem::title),
                          json::field("detail", &Problem::detail)};
    }
};

} // namespace

APIClient::APIClient(std::string baseURL, std::shared_ptr<HttpSession> session,
                     std::shared_ptr<Credentials> credentials, std::optional<ResponseCache> cache)
    : baseURL_(std::move(baseURL)), session_(std::move(session)), decoder_(JSONDecoder::sorvid()),
      credentials_(std::move(credentials)), cache_(std::move(cache)) {}

const std::shared_ptr<const APIClient>& APIClient::production() {
    static const std::shared_ptr<const APIClient> client = std::make_shared<const APIClient>(
        std::string(build_settings::apiBaseURL), HttpSession::shared(),
        std::make_shared<Credentials>(Credentials::productionService()), ResponseCache::shared());
    return client;
}

std::shared_ptr<const APIClient> APIClient::forService(std::string baseURL) {
    auto item = Credentials::serviceFor(baseURL);
    auto credentials =
        item ? std::make_shared<Credentials>(std::move(*item)) : std::make_shared<Credentials>();
    return std::make_shared<const APIClient>(std::move(baseURL), HttpSession::shared(),
                                             std::move(credentials), ResponseCache::shared());
}

std::expected<APIClient::Delivery, APIError> APIClient::perform(const EndpointDescription& endpoint,
                                                                const BodyDecoder& decode,
                                                                std::stop_token stop) const {
    auto request = endpoint.request(baseURL_);
    if (!request) {
        return std::unexpected(std::move(request.error()));
    }

    // Only a call that needs sign-in carries the token, and answers meant for a signed-in user are
    // never cached: every answer of a request that goes without the token may be.
    bool carriesToken = false;
    if (endpoint.signIn == SignIn::needed) {
        if (const auto token = credentials_->token()) {
            // A line break would end the header and start another of the token's choosing; a NUL
            // would cut it short. Such a token is never sent (and never named in the error).
            if (token->find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
                return std::unexpected(APIError::transport(
                    "The stored session token cannot be sent: it holds a line break or NUL; store "
                    "the token again, or remove it"));
            }
            request->setHeader("Authorization", "Bearer " + *token);
            carriesToken = true;
        } else if (auto refusal = credentials_->refusal()) {
            // Sent as nobody's, the call would only be told to sign in.
            return std::unexpected(APIError::transport("The stored session token was refused: " +
                                                       std::move(refusal->description)));
        }
    }
    const bool useCache = !carriesToken && endpoint.method == Method::get && cache_;

    auto response = session_->perform(*request, std::move(stop));
    if (!response) {
        if (response.error().reason == HttpFailure::Reason::cancelled) {
            return std::unexpected(APIError::cancelled());
        }
        if (useCache) {
            if (auto cached = cache_->readDated(request->url); cached && !decode(cached->body)) {
                return Delivery{AnswerOrigin::cache(cached->written), std::move(cached->body)};
            }
        }
        return std::unexpected(APIError::transport(std::move(response.error().description)));
    }
    if (!response->isHTTP) {
        return std::unexpected(APIError::transport("No HTTP response"));
    }
    if (response->statusCode < 200 || response->statusCode > 299) {
        std::optional<std::string> message;
        if (auto problem = json::decode<Problem>(response->body)) {
            message = problem->detail ? std::move(problem->detail) : std::move(problem->title);
        }
        return std::unexpected(APIError::status(response->statusCode, std::move(message)));
    }
    if (auto failure = decode(response->body)) {
        return std::unexpected(APIError::decoding(failure->description()));
    }
    if (useCache) {
        cache_->write(request->url, response->body); // best effort
    }
    return Delivery{AnswerOrigin::network(), std::move(response->body)};
}

} // namespace tovrin
