# The install tree and the Debian package (see e2e/e2e_install_check.sh and
# e2e/e2e_package_deb.sh). Included from tests/e2e/extra.cmake.
if(TARGET orvane)
  add_test(NAME install_check COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_install_check.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(install_check PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
  # Installs into the system: root only, alone; waits for the package locks.
  add_test(NAME package_deb COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_package_deb.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(package_deb PROPERTIES TIMEOUT 1800 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()
