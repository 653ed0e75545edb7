# The analog clock's frame cost against a plain text draw of the same size.
add_executable(clockbench ${CMAKE_CURRENT_LIST_DIR}/clockbench.cpp)
target_link_libraries(clockbench PRIVATE orvane_qtbenchmain orvane_widgets benchmark::benchmark Qt6::Widgets)
