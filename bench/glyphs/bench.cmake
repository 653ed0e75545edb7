# A changing label text composed from kept glyphs against drawing it whole.
add_executable(glyphbench ${CMAKE_CURRENT_LIST_DIR}/glyphbench.cpp)
target_link_libraries(glyphbench PRIVATE orvane_qtbenchmain orvane_widgets benchmark::benchmark Qt6::Widgets)
