# kavrin_add_subfolders(): adds every subfolder of the folder being read that has a
# CMakeLists.txt, in name order, so that a new folder of tests, benchmarks or services joins the
# build by having one. A folder without one (sources of its parent) is left to its parent.
function(kavrin_add_subfolders)
  file(GLOB lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory(${folder})
  endforeach()
endfunction()
