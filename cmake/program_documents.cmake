# Writes what a program prints about itself from its command table: its man page (compressed with
# gzip -9n, as Debian installs man pages, and without a time stamp, so the build repeats itself)
# and its bash, zsh and fish completion scripts.
#   cmake -DPROGRAM=path -DGZIP=path -DMAN=page.1.gz -DBASH=file -DZSH=file -DFISH=file
#     -DLSAN_SUPPRESSIONS=file -P program_documents.cmake
# Under AddressSanitizer the program leaks what Debian's libraries never free, as in the tests.
set(ENV{LSAN_OPTIONS} "suppressions=${LSAN_SUPPRESSIONS} print_suppressions=0")

# Writes what `PROGRAM ARGUMENTS…` prints to FILE, whole or not at all.
function(print_into file)
  get_filename_component(folder "${file}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  execute_process(COMMAND "${PROGRAM}" ${ARGN} OUTPUT_FILE "${file}.part"
    ERROR_VARIABLE error RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE "${file}.part")
    string(JOIN " " arguments ${ARGN})
    message(FATAL_ERROR "`${PROGRAM} ${arguments}` failed (${status}): ${error}")
  endif()
  file(RENAME "${file}.part" "${file}")
endfunction()

string(REGEX REPLACE "\\.gz$" "" page "${MAN}")
print_into("${page}" manual-page)
execute_process(COMMAND "${GZIP}" -9nf "${page}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip could not compress ${page} (${status})")
endif()
print_into("${BASH}" completion bash)
print_into("${ZSH}" completion zsh)
print_into("${FISH}" completion fish)
