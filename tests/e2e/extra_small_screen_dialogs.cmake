# The settings dialog's workspace preview and Qt's colour and file dialogs on a
# small screen at twice the scale, with and without openbox (see
# e2e/e2e_small_screen_dialogs.sh). Included from tests/e2e/extra.cmake.
if(TARGET orvane)
  add_test(NAME e2e_small_screen_dialogs
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_small_screen_dialogs.sh $<TARGET_FILE:orvane>)
  set_tests_properties(e2e_small_screen_dialogs PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77
                                                          RUN_SERIAL TRUE)
endif()
