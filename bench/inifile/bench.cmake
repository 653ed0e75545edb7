# The settings file benchmark against the settings library alone, so it
# builds whatever state the board is in.
add_executable(inifilebench ${CMAKE_CURRENT_LIST_DIR}/../bench_inifile.cpp)
target_link_libraries(inifilebench PRIVATE orvane_settings benchmark::benchmark)
