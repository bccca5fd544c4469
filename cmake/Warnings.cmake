# Every target of ours gets the same warnings; CI turns them into errors.
add_library(tovrin_warnings INTERFACE)
target_compile_options(tovrin_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(TOVRIN_WERROR)
  # GCC 12 reports a false -Wstringop-overread inside std::vector at -O3.
  target_compile_options(tovrin_warnings INTERFACE -Werror -Wno-error=stringop-overread)
endif()
