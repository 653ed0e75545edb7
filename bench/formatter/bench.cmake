# The date-time formatter and the settings date-time text against the platform
# library alone, with Qt's own date and time formatting as the baseline.
add_executable(formatterbench ${CMAKE_CURRENT_LIST_DIR}/formatterbench.cpp)
target_link_libraries(formatterbench PRIVATE orvane_platform benchmark::benchmark)
