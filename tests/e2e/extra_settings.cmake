if(TARGET orvane)
  add_test(NAME e2e_settings COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_settings.sh $<TARGET_FILE:orvane>)
  set_tests_properties(e2e_settings PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()
