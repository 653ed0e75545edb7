# The Chinese faces in regular and bold under a Chinese and the C locale, with
# and without openbox (see e2e/e2e_faces.sh). Included from tests/e2e/extra.cmake.
if(TARGET orvane)
  add_test(NAME e2e_faces COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_faces.sh $<TARGET_FILE:orvane>)
  set_tests_properties(e2e_faces PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()
