# What `make run` and `make deb` build, read from the build graph (see
# e2e/e2e_build_targets.sh). Included from tests/e2e/extra.cmake.
if(TARGET orvane)
  add_test(NAME build_targets
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_build_targets.sh ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  set_tests_properties(build_targets PROPERTIES TIMEOUT 60 SKIP_RETURN_CODE 77)
endif()
