# Included before any target when QUILLET_BUILD_FUZZ is on: every object of the build gets
# libFuzzer's coverage hooks, AddressSanitizer and UndefinedBehaviorSanitizer, so the fuzzers
# see into the whole tool. Use a build directory of its own (build-fuzz).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR CMAKE_CROSSCOMPILING)
  message(FATAL_ERROR "QUILLET_BUILD_FUZZ needs a native clang build (-DCMAKE_CXX_COMPILER=clang++)")
endif()
set(QUILLET_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all)
add_compile_options(-fsanitize=fuzzer-no-link ${QUILLET_SANITIZERS} -fno-omit-frame-pointer -g)
add_link_options(${QUILLET_SANITIZERS})
