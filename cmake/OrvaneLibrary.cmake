# The sources' root, also when the fuzz build takes the library folders in.
get_filename_component(ORVANE_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)

# orvane_library(NAME DEPS...): a static library of every source in the calling folder.
function(orvane_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${ORVANE_SOURCE_ROOT})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()
