# The end-to-end scenarios, one row each. A scenario's test runs
# e2e/e2e_<scenario>.sh, where <scenario> is the test's name without its e2e_
# prefix, with ARGS; 77 from the script skips it. Scenarios run ALONE unless
# they say SHARED: they drive their own X server or the system's packages.
#
# e2e_scenario(NAME TIMEOUT seconds ARGS args... [SHARED] [PROPERTIES props...])
function(e2e_scenario name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "SHARED" "TIMEOUT" "ARGS;PROPERTIES")
  string(REGEX REPLACE "^e2e_" "" scenario ${name})
  add_test(NAME ${name} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_${scenario}.sh ${arg_ARGS})
  set(props TIMEOUT ${arg_TIMEOUT} SKIP_RETURN_CODE 77 ${arg_PROPERTIES})
  if(NOT arg_SHARED)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  set_tests_properties(${name} PROPERTIES ${props})
endfunction()

# desktop_probe drives the window-system functions apart from the board.
add_executable(desktop_probe ${CMAKE_CURRENT_SOURCE_DIR}/e2e/helper_desktop_probe.cpp)
target_link_libraries(desktop_probe PRIVATE orvane_platform Qt6::Gui)
# wayland_board runs the board on the wayland platform, where no input device
# exists to switch its adjust mode with.
add_executable(wayland_board ${CMAKE_CURRENT_SOURCE_DIR}/e2e/helper_wayland_board.cpp)
target_link_libraries(wayland_board PRIVATE orvane_app Qt6::Test)

if(TARGET orvane)
  set(orvane $<TARGET_FILE:orvane>)
  # The program in a folder of its own with a prepared Orvane.ini, under openbox.
  e2e_scenario(e2e_board TIMEOUT 600 ARGS ${orvane})
  # Adjust mode driven with xdotool, with and without a window manager.
  e2e_scenario(e2e_adjust TIMEOUT 900 ARGS ${orvane})
  # About's place, the dialogs' frames, a tiny board's shrink drag, the Menu
  # key and the selection's mark in adjust mode, with and without a window manager.
  e2e_scenario(e2e_board_window TIMEOUT 300 ARGS ${orvane})
  # The settings file that --config names, read and saved byte for byte.
  e2e_scenario(e2e_config_path TIMEOUT 300 ARGS ${orvane})
  # The settings dialog and the font dialog at 1280x800 and twice the scale,
  # driven as a user would from a fresh install, with and without a window manager.
  e2e_scenario(e2e_dialogs TIMEOUT 900 ARGS ${orvane})
  # Sticky windows, the opacity and the compositor check, with and without a
  # window manager.
  e2e_scenario(e2e_desktop TIMEOUT 900 ARGS ${orvane} $<TARGET_FILE:desktop_probe>)
  # The Chinese faces in regular and bold under a Chinese and the C locale,
  # with and without openbox.
  e2e_scenario(e2e_faces TIMEOUT 240 ARGS ${orvane})
  # Two boards on one settings file follow a third process that rewrites it.
  e2e_scenario(e2e_follow TIMEOUT 900 ARGS ${orvane})
  # Boards that follow one settings file while other programs copy, half-write,
  # remove and rewrite it.
  e2e_scenario(e2e_follow_faults TIMEOUT 300 ARGS ${orvane})
  # The picture's alpha over the board colour, with and without openbox.
  e2e_scenario(e2e_picture TIMEOUT 600 ARGS ${orvane})
  # The command line, a first run seeded from the system default, and a board in
  # a root-owned folder run by a normal user.
  e2e_scenario(e2e_settings TIMEOUT 900 ARGS ${orvane})
  # The exam preset's layout full screen at 1920x1080 and at 3840x2160, in proportion.
  e2e_scenario(e2e_scaled_layout TIMEOUT 300 ARGS ${orvane})
  # The settings dialog's workspace preview and Qt's colour and file dialogs on
  # a small screen at twice the scale, with and without openbox.
  e2e_scenario(e2e_small_screen_dialogs TIMEOUT 240 ARGS ${orvane})
  # The program run by faketime across changes of the clocks.
  e2e_scenario(e2e_time TIMEOUT 600 ARGS ${orvane})
  # --print without a display against what the board shows at the same instant.
  e2e_scenario(e2e_print TIMEOUT 300 ARGS ${orvane})
  # The board on a schedule under faketime: the next event at the end of the
  # hold, and --print against what the board shows.
  e2e_scenario(e2e_schedule TIMEOUT 400 ARGS ${orvane})
  # Headless sway with XWayland as an unprivileged user, and weston with
  # XWayland on Xvfb driven by xdotool.
  e2e_scenario(e2e_wayland TIMEOUT 300 ARGS ${orvane} $<TARGET_FILE:wayland_board>)
  # Window states, drag, captions and monitors, with and without a window manager.
  e2e_scenario(e2e_windows TIMEOUT 900 ARGS ${orvane})
  # The desktop notice at the target, with the stand-in notification service on
  # a private session bus.
  if(TARGET fakenotifications)
    e2e_scenario(e2e_notice TIMEOUT 900 ARGS ${orvane} $<TARGET_FILE:fakenotifications>)
  endif()

  # What `make run` and `make deb` build, read from the build graph.
  e2e_scenario(build_targets TIMEOUT 60 SHARED ARGS ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  # The install tree.
  e2e_scenario(install_check TIMEOUT 300 SHARED ARGS ${PROJECT_BINARY_DIR})
  # The Debian package: installs into the system, so root only and alone; it
  # waits for the package locks.
  e2e_scenario(package_deb TIMEOUT 1800 ARGS ${PROJECT_BINARY_DIR})
endif()

# Every fuzz target builds (clang, apart from this build) and runs a few
# seconds on its seeds.
add_test(NAME fuzz_smoke COMMAND ${PROJECT_SOURCE_DIR}/fuzz/smoke 5)
set_tests_properties(fuzz_smoke PROPERTIES TIMEOUT 1500 SKIP_RETURN_CODE 77
  ENVIRONMENT FUZZ_BUILD_DIR=${PROJECT_BINARY_DIR}/fuzz)
