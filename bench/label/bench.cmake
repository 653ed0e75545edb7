# The label's text change and cached paint against a plain drawText of the same size.
add_executable(labelbench ${CMAKE_CURRENT_LIST_DIR}/labelbench.cpp)
target_link_libraries(labelbench PRIVATE orvane_qtbenchmain orvane_widgets benchmark::benchmark Qt6::Widgets)
