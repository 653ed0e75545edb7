# The desktop notice at the target, with the stand-in notification service on a
# private session bus (see e2e/e2e_notice.sh). Included from tests/e2e/extra.cmake.
if(TARGET orvane AND TARGET fakenotifications)
  add_test(NAME e2e_notice COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_notice.sh
    $<TARGET_FILE:orvane> $<TARGET_FILE:fakenotifications>)
  set_tests_properties(e2e_notice PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()
