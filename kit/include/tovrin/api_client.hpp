#pragma once

#include "tovrin/answer.hpp"
#include "tovrin/api_error.hpp"
#include "tovrin/credentials.hpp"
#include "tovrin/endpoint.hpp"
#include "tovrin/expected.hpp"
#include "tovrin/http_session.hpp"
#include "tovrin/json_decoder.hpp"
#include "tovrin/response_cache.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#pragma GCC visibility push(default)

namespace tovrin {

/// The typed client of the community service. It has no state that changes after construction, so
/// one client serves any number of threads at once.
///
/// `send` signs a call that needs sign-in (SignIn::needed) with the stored token when there is one,
/// and fails saying why when the keychain's token was refused; a call that needs no sign-in always
/// goes without the token. Good answers of GET requests that went without a token are copied into
/// the response cache and served from it when the network fails.
class APIClient {
public:
    APIClient(std::string baseURL, std::shared_ptr<HttpSession> session,
              std::shared_ptr<Credentials> credentials, std::optional<ResponseCache> cache);

    /// The client of the production service, made once on first use from the build settings. Its
    /// credentials are bound to the keychain item Credentials::productionService() and loaded
    /// when the client is made.
    static const std::shared_ptr<const APIClient>& production();
    /// The client of the service whose API base URL is `baseURL` ("https://…/api/v1/"), made as
    /// the programs make theirs: over the process's shared HTTP session, signed with the token the
    /// user stored for that service (Credentials::serviceFor: a token only ever goes to the service
    /// it was stored for; none when `baseURL` has no http or https origin), with the shared
    /// response cache.
    ///     const auto client = tovrin::APIClient::forService("https://api.example.org/api/v1/");
    static std::shared_ptr<const APIClient> forService(std::string baseURL);

    const std::string& baseURL() const { return baseURL_; }
    const std::shared_ptr<Credentials>& credentials() const { return credentials_; }

    /// Sends the endpoint and decodes its answer; fails with exactly one APIError. A stop request
    /// on `stop` ends the request with APIError::cancelled.
    template <class Record>
    [[nodiscard]] std::expected<Record, APIError> send(const Endpoint<Record>& endpoint,
                                                       std::stop_token stop = {}) const {
        auto answer = sendReportingOrigin(endpoint, std::move(stop));
        if (!answer) {
            return std::unexpected(std::move(answer.error()));
        }
        return std::move(answer->record);
    }

    /// As `send`, with where the record came from (the network, or the response cache and when
    /// its copy was written) and the body it was decoded from.
    template <class Record>
    [[nodiscard]] std::expected<Answer<Record>, APIError>
    sendReportingOrigin(const Endpoint<Record>& endpoint, std::stop_token stop = {}) const {
        Record record{};
        const auto decodeInto = [&](std::string_view body) -> std::optional<json::DecodeError> {
            auto decoded = decoder_.decode<Record>(body);
            if (!decoded) {
                return std::move(decoded.error());
            }
            record = std::move(*decoded);
            return std::nullopt;
        };
        auto delivered = perform(endpoint, decodeInto, std::move(stop));
        if (!delivered) {
            return std::unexpected(std::move(delivered.error()));
        }
        return Answer<Record>{std::move(record), delivered->origin, std::move(delivered->body)};
    }

private:
    using BodyDecoder = std::function<std::optional<json::DecodeError>(std::string_view body)>;
    /// The body that `decode` took and where it came from.
    struct Delivery {
        AnswerOrigin origin;
        std::string body;
    };
    [[nodiscard]] std::expected<Delivery, APIError> perform(const EndpointDescription& endpoint,
                                                            const BodyDecoder& decode,
                                                            std::stop_token stop) const;

    std::string baseURL_;
    std::shared_ptr<HttpSession> session_;
    JSONDecoder decoder_;
    std::shared_ptr<Credentials> credentials_;
    std::optional<ResponseCache> cache_;
};

} // namespace tovrin

#pragma GCC visibility pop
