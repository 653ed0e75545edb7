# The end-to-end test of the built program under Xvfb (see e2e/e2e_board.sh).
if(TARGET orvane)
  add_test(NAME e2e_board COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_board.sh $<TARGET_FILE:orvane>)
  set_tests_properties(e2e_board PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()
# Each further scenario brings its own extra_*.cmake.
file(GLOB e2e_extras CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/e2e/extra_*.cmake)
foreach(extra ${e2e_extras})
  include(${extra})
endforeach()
