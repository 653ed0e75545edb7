# The application's error report needs an application object of its own, so it
# is tried in a helper program that a test in tests_app runs.
add_executable(helper_errorreport ${CMAKE_CURRENT_LIST_DIR}/helper_errorreport.cpp)
target_link_libraries(helper_errorreport PRIVATE orvane_app)
if(TARGET tests_app)
  add_dependencies(tests_app helper_errorreport)
  target_compile_definitions(tests_app PRIVATE
    ORVANE_HELPER_ERRORREPORT="$<TARGET_FILE:helper_errorreport>")
endif()
