# Renders the settings dialog's pages and the font dialog to PNG files:
#   dialog_screenshots <folder>
add_executable(dialog_screenshots
  ${CMAKE_CURRENT_SOURCE_DIR}/dialog/helper_dialogshots.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dialog/fakeboard.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dialog/fakeboard.h)
target_include_directories(dialog_screenshots PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/dialog)
target_link_libraries(dialog_screenshots PRIVATE orvane_dialog orvane_widgets orvane_settings
                                                 orvane_platform)

# The dialog's tests also drive it on the real board.
target_link_libraries(tests_dialog PRIVATE orvane_app)
