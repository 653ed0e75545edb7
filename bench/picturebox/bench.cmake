# Repainting part of the background picture: kept as loaded (16-bit) against
# taken over in the screen's format.
add_executable(picturebench ${CMAKE_CURRENT_LIST_DIR}/picturebench.cpp)
target_link_libraries(picturebench PRIVATE orvane_qtbenchmain orvane_widgets benchmark::benchmark Qt6::Widgets)
