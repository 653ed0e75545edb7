# About's place, the dialogs' frames, a tiny board's shrink drag, the Menu key
# and the selection's mark in adjust mode, with and without a window manager
# (see e2e/e2e_board_window.sh). Included from tests/e2e/extra.cmake.
if(TARGET orvane)
  add_test(NAME e2e_board_window
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_board_window.sh $<TARGET_FILE:orvane>)
  set_tests_properties(e2e_board_window PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()
