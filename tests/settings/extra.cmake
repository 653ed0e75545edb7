# A small program that writes the settings file in a loop, so that tests can
# kill it mid-write and run two of them against one file.
add_executable(inifile_writer_helper ${CMAKE_CURRENT_SOURCE_DIR}/settings/helper_inifile_writer.cpp)
target_link_libraries(inifile_writer_helper PRIVATE orvane_settings)
if(TARGET tests_settings)
  add_dependencies(tests_settings inifile_writer_helper)
  target_compile_definitions(tests_settings PRIVATE
    INIFILE_WRITER_HELPER="$<TARGET_FILE:inifile_writer_helper>")
endif()
