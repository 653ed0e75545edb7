# The board in Wayland sessions: headless sway with XWayland as an unprivileged
# user, and weston with XWayland on Xvfb driven by xdotool (see
# e2e/e2e_wayland.sh). wayland_board runs the board on the wayland platform,
# where no input device exists to switch its adjust mode with.
add_executable(wayland_board ${CMAKE_CURRENT_SOURCE_DIR}/e2e/helper_wayland_board.cpp)
target_link_libraries(wayland_board PRIVATE orvane_app Qt6::Test)
if(TARGET orvane)
  add_test(NAME e2e_wayland COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_wayland.sh
                                    $<TARGET_FILE:orvane> $<TARGET_FILE:wayland_board>)
  set_tests_properties(e2e_wayland PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()
