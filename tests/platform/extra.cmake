# The application's error report needs an application object of its own, so it
# is tried in a helper program that a test in tests_platform runs.
add_executable(helper_errorreport ${CMAKE_CURRENT_LIST_DIR}/helper_errorreport.cpp)
target_link_libraries(helper_errorreport PRIVATE orvane_platform Qt6::Widgets)
if(TARGET tests_platform)
  add_dependencies(tests_platform helper_errorreport)
  target_compile_definitions(tests_platform PRIVATE
    ORVANE_HELPER_ERRORREPORT="$<TARGET_FILE:helper_errorreport>")
endif()
