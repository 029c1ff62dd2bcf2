# Run by CPack on its staging folder: strips the programs the way Debian packages have them, without
# symbols and without the compiler's .comment and .note sections.
file(GLOB programs ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*)
foreach(program IN LISTS programs)
  execute_process(
    COMMAND ${CPACK_KVILO_STRIP} --remove-section=.comment --remove-section=.note ${program}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
