# The picture end-to-end test: alpha over the board colour, with and without openbox.
if(TARGET orvane)
  add_test(NAME e2e_picture COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_picture.sh $<TARGET_FILE:orvane>)
  set_tests_properties(e2e_picture PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()
