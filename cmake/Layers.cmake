# tolvane_layer(TARGET): makes the headers of the folder being configured
# reachable as "<folder>/Name.h" by TARGET and by what links it, and by
# nothing else. Each layer gets an include root of its own in the build tree
# holding one link, to its folder, so that a header of a layer the target
# doesn't link is not found and an include against the stack fails to build.
function(tolvane_layer target)
  get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${layer} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
