# Extra benchmark targets. Each area keeps its own file under bench/ and is
# included here.
file(GLOB extra_bench_parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/bench.cmake)
foreach(part ${extra_bench_parts})
  include(${part})
endforeach()
