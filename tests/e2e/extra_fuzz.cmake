# Every fuzz target builds (clang, apart from this build) and runs a few
# seconds on its seeds (see fuzz/smoke). Included from tests/e2e/extra.cmake.
add_test(NAME fuzz_smoke COMMAND ${PROJECT_SOURCE_DIR}/fuzz/smoke 5)
set_tests_properties(fuzz_smoke PROPERTIES TIMEOUT 1500 SKIP_RETURN_CODE 77
  ENVIRONMENT FUZZ_BUILD_DIR=${PROJECT_BINARY_DIR}/fuzz)
