# The desktop notice against a stand-in notification service, on a session bus
# of the test's own (tools/on-private-bus.sh). The service serves the
# end-to-end test of the notice too.
if(TARGET Qt6::DBus)
  add_executable(tests_platform_bus ${CMAKE_CURRENT_LIST_DIR}/bus/test_desktopnotice.cpp)
  target_link_libraries(tests_platform_bus PRIVATE orvane_testmain orvane_platform Qt6::DBus)
  orvane_test_helper(fakenotifications ${CMAKE_CURRENT_SOURCE_DIR}/tools/fakenotifications.cpp
    tests_platform_bus FAKE_NOTIFICATIONS Qt6::DBus)
  add_test(NAME platform_desktopnotice
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/on-private-bus.sh $<TARGET_FILE:tests_platform_bus>)
  set_tests_properties(platform_desktopnotice PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
