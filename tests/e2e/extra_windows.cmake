# Window states, drag, captions and monitors under Xvfb, with and without a
# window manager (see e2e/e2e_windows.sh). Included from tests/e2e/extra.cmake.
if(TARGET orvane)
  add_test(NAME e2e_windows COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_windows.sh $<TARGET_FILE:orvane>)
  set_tests_properties(e2e_windows PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()
