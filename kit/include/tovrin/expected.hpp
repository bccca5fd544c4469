#pragma once

// std::expected for every compiler the libraries support (GCC 12 and clang 16 with libstdc++ 12).
// libstdc++ 12 declares std::expected only when __cpp_concepts is at least 202002L, which clang 16
// does not claim although it compiles the header; the claim is raised for this one header and put
// back afterwards, so the rest of the translation unit sees the compiler's own value.
#include <version>

#if defined(__clang__) && defined(__GLIBCXX__) && !defined(__cpp_lib_expected) &&                  \
    __cplusplus > 202002L
#pragma push_macro("__cpp_concepts")
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wmacro-redefined"
#pragma clang diagnostic ignored "-Wbuiltin-macro-redefined"
#undef __cpp_concepts
#define __cpp_concepts 202002L
#include <expected>
#pragma clang diagnostic pop
#pragma pop_macro("__cpp_concepts")
#else
#include <expected>
#endif

#ifndef __cpp_lib_expected
#error                                                                                             \
    "The Tovrin libraries need std::expected: compile with -std=c++23 (GCC 12) or -std=c++2b (clang 16)"
#endif
