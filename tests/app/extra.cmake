# The application's error report needs an application object of its own, so it
# is tried in a helper program that a test in tests_app runs.
orvane_test_helper(helper_errorreport ${CMAKE_CURRENT_LIST_DIR}/helper_errorreport.cpp
  tests_app ORVANE_HELPER_ERRORREPORT orvane_app)
