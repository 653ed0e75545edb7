# Adjust mode driven with xdotool under Xvfb, with and without a window manager
# (see e2e/e2e_adjust.sh). Included from tests/e2e/extra.cmake.
if(TARGET orvane)
  add_test(NAME e2e_adjust COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_adjust.sh $<TARGET_FILE:orvane>)
  set_tests_properties(e2e_adjust PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()
