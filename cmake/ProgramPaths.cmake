# tolvane_program_paths(TARGET...): writes where the build puts each program
# into {build}/programs/{target}, one line, so that scripts find it through
# CMake rather than by a path of their own: "$(cat build/release/programs/tolvane)".
function(tolvane_program_paths)
  foreach(target ${ARGN})
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/programs/${target} CONTENT "$<TARGET_FILE:${target}>\n")
  endforeach()
endfunction()
