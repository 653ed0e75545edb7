# The floor program the whole board is measured against (scripts/bench-board),
# and its drawing linked into bench_board as the baseline of a tick.
add_library(board_floorlib STATIC ${CMAKE_CURRENT_LIST_DIR}/floorboard.cpp ${CMAKE_CURRENT_LIST_DIR}/floorboard.h)
target_include_directories(board_floorlib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(board_floorlib PUBLIC Qt6::Widgets)

add_executable(board_floor ${CMAKE_CURRENT_LIST_DIR}/floor.cpp)
target_link_libraries(board_floor PRIVATE board_floorlib)

if(TARGET bench_board)
  target_link_libraries(bench_board PRIVATE board_floorlib)
endif()
