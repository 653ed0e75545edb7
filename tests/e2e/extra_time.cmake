# The program run by faketime across changes of the clocks (see e2e/e2e_time.sh).
# Included from tests/e2e/extra.cmake.
if(TARGET orvane)
  add_test(NAME e2e_time COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_time.sh $<TARGET_FILE:orvane>)
  set_tests_properties(e2e_time PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()
