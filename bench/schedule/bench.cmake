# The schedule as the board asks it each second: the cached cursor against
# expanding every repeat anew.
add_executable(schedulebench ${CMAKE_CURRENT_LIST_DIR}/schedulebench.cpp)
target_link_libraries(schedulebench PRIVATE orvane_schedule benchmark::benchmark)
