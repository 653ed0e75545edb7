# A small program that writes the settings file in a loop, so that tests can
# kill it mid-write and run two of them against one file.
orvane_test_helper(inifile_writer_helper ${CMAKE_CURRENT_SOURCE_DIR}/settings/helper_inifile_writer.cpp
  tests_settings INIFILE_WRITER_HELPER orvane_settings)
