# tolvane_install_gzipped(FILE DESTINATION): installs FILE (relative to the
# current source folder) as FILE.gz, as man pages and Debian changelogs must
# be; -n keeps the build time out, so the same source gives the same bytes.
function(tolvane_install_gzipped file destination)
  get_filename_component(name ${file} NAME)
  set(gzipped ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/${file} > ${gzipped}
    DEPENDS ${file}
    VERBATIM)
  string(MAKE_C_IDENTIFIER "gzip_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${gzipped})
  install(FILES ${gzipped} DESTINATION ${destination})
endfunction()
