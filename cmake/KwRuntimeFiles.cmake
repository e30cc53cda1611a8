# kw_runtime_directory(<name> SOURCE <dir> DESTINATION <subdir> [EXCLUDE <glob> ...])
#
# A folder of files a program reads at run time. It is installed to share/kwdesk/<subdir> and,
# so that programs run from the build tree find it the same way (kw::RuntimeDataPath goes up
# from the program's folder to share/kwdesk), staged to <build>/share/kwdesk/<subdir> whenever
# one of its files changes.
function(kw_runtime_directory name)
  cmake_parse_arguments(R "" "SOURCE;DESTINATION" "EXCLUDE" ${ARGN})
  set(patterns)
  foreach(glob ${R_EXCLUDE})
    list(APPEND patterns PATTERN "${glob}" EXCLUDE)
  endforeach()
  install(DIRECTORY "${R_SOURCE}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/kwdesk/${R_DESTINATION}"
    ${patterns})

  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${R_SOURCE}/*")
  set(staged "${PROJECT_BINARY_DIR}/share/kwdesk/${R_DESTINATION}")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${name}.staged")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${staged}"
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${R_SOURCE}" "${staged}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${files}
    COMMENT "Staging ${R_DESTINATION} in the build tree's share/kwdesk")
  add_custom_target(${name} ALL DEPENDS "${stamp}")
endfunction()
