# Settings fixed at build time. Each is a cache variable, checked here so that a bad value stops the
# configure step with a message that says what is expected, and written into one generated header.

set(TOVRIN_API_BASE_URL "https://api.tovrin.example/api/v1/" CACHE STRING
    "Base URL of the community service's REST interface (HTTPS, path /api/v1/)")
set(TOVRIN_APP_IDENTIFIER "example.tovrin.companion" CACHE STRING
    "Reverse-DNS application identifier; its '.session' form names the stored session token")
set(TOVRIN_GAME_HOST "play.tovrin.example" CACHE STRING
    "Host name of the game server, used by the play link")
set(TOVRIN_GAME_PORT "19132" CACHE STRING "Port of the game server, used by the play link")
set(TOVRIN_STORE_API_BASE_URL "https://store.tovrin.example" CACHE STRING
    "Base URL of the store platform's API (HTTPS, no path)")
set(TOVRIN_SHOP_IDENTIFIER "100001" CACHE STRING "The shop's identifier on the store platform (decimal)")
set(TOVRIN_CHECKOUT_URL "" CACHE STRING
    "The community's checkout endpoint: the community service's host over HTTPS, path /api/store/checkout (empty: derived from TOVRIN_API_BASE_URL)")

set(_host "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*")
set(_port "(:[0-9]+)?")

function(tovrin_check_setting name pattern expectation)
  if(NOT "${${name}}" MATCHES "^${pattern}$")
    message(FATAL_ERROR "${name} is '${${name}}', but it must be ${expectation}. "
                        "Set it with -D${name}=... when configuring.")
  endif()
endfunction()

tovrin_check_setting(TOVRIN_API_BASE_URL "https://${_host}${_port}/api/v1/"
  "an HTTPS URL whose path is /api/v1/ (for example https://api.example.org/api/v1/)")
tovrin_check_setting(TOVRIN_APP_IDENTIFIER "[A-Za-z][A-Za-z0-9-]*(\\.[A-Za-z][A-Za-z0-9-]*)+"
  "a reverse-DNS identifier such as org.example.app")
tovrin_check_setting(TOVRIN_GAME_HOST "${_host}" "a host name such as play.example.org")
tovrin_check_setting(TOVRIN_GAME_PORT "[0-9]+" "a port, a whole number from 1 to 65535")
if(TOVRIN_GAME_PORT LESS 1 OR TOVRIN_GAME_PORT GREATER 65535)
  message(FATAL_ERROR "TOVRIN_GAME_PORT is '${TOVRIN_GAME_PORT}', but it must be a port, a whole number "
                      "from 1 to 65535. Set it with -DTOVRIN_GAME_PORT=... when configuring.")
endif()
tovrin_check_setting(TOVRIN_STORE_API_BASE_URL "https://${_host}${_port}/?"
  "an HTTPS URL without a path (for example https://store.example.org)")
tovrin_check_setting(TOVRIN_SHOP_IDENTIFIER "[0-9]+" "a decimal number")

# The checkout endpoint lives on the community service's own host.
string(REGEX MATCH "^https://[^/]+" _community_origin "${TOVRIN_API_BASE_URL}")
if(TOVRIN_CHECKOUT_URL STREQUAL "")
  set(TOVRIN_CHECKOUT_URL "${_community_origin}/api/store/checkout")
endif()
tovrin_check_setting(TOVRIN_CHECKOUT_URL "https://${_host}${_port}/api/store/checkout"
  "an HTTPS URL whose path is /api/store/checkout (for example https://api.example.org/api/store/checkout)")
string(TOLOWER "${TOVRIN_CHECKOUT_URL}" _checkout)
string(TOLOWER "${_community_origin}/api/store/checkout" _expected_checkout)
if(NOT _checkout STREQUAL _expected_checkout)
  message(FATAL_ERROR "TOVRIN_CHECKOUT_URL is '${TOVRIN_CHECKOUT_URL}', but the checkout endpoint must be on "
                      "the community service's host (${_community_origin}, from TOVRIN_API_BASE_URL). "
                      "Set it with -DTOVRIN_CHECKOUT_URL=... or leave it empty to derive it.")
endif()

set(TOVRIN_GENERATED_INCLUDE_DIR "${CMAKE_BINARY_DIR}/generated/include")
configure_file("${CMAKE_CURRENT_LIST_DIR}/build_settings.hpp.in"
               "${TOVRIN_GENERATED_INCLUDE_DIR}/tovrin/build_settings.hpp" @ONLY)
