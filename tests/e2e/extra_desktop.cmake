# Sticky windows, the opacity and the compositor check under Xvfb, with and
# without a window manager (see e2e/e2e_desktop.sh). Included from
# tests/e2e/extra.cmake. desktop_probe drives the window-system functions
# apart from the board.
add_executable(desktop_probe ${CMAKE_CURRENT_SOURCE_DIR}/e2e/helper_desktop_probe.cpp)
target_link_libraries(desktop_probe PRIVATE orvane_platform Qt6::Gui)
if(TARGET orvane)
  add_test(NAME e2e_desktop COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_desktop.sh
                                    $<TARGET_FILE:orvane> $<TARGET_FILE:desktop_probe>)
  set_tests_properties(e2e_desktop PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()
