# What goes beside the programs on Windows, which has neither of them of its own: DejaVu Sans and
# DejaVu Sans Bold, where the font lookup looks first, so that a worksheet is the same on every PC
# and on Linux, byte for byte; and Debian's Bulgarian dictionary, where the spelling looks first.
# Each comes from its Debian package at build time, with its licence, and goes into the build
# folder too, beside kvilo-cli.exe: the checks under Wine find them as Windows would.

set(KVILO_DEJAVU_DIR /usr/share/fonts/truetype/dejavu
    CACHE PATH "Folder of DejaVu Sans (Debian's fonts-dejavu-core)")
set(KVILO_DICTIONARY_DIR /usr/share/hunspell
    CACHE PATH "Folder of the Bulgarian hunspell dictionary (Debian's hunspell-bg)")
set(beside_files
    ${KVILO_DEJAVU_DIR}/DejaVuSans.ttf ${KVILO_DEJAVU_DIR}/DejaVuSans-Bold.ttf
    ${KVILO_DICTIONARY_DIR}/bg_BG.aff ${KVILO_DICTIONARY_DIR}/bg_BG.dic)
install(FILES ${beside_files} DESTINATION ${CMAKE_INSTALL_BINDIR})
add_custom_command(TARGET kvilo-cli POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${beside_files} $<TARGET_FILE_DIR:kvilo-cli>)
install(FILES /usr/share/doc/fonts-dejavu-core/copyright
        DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME DejaVu-copyright.txt)
install(FILES /usr/share/doc/hunspell-bg/copyright
        DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME bg_BG-copyright.txt)
install(FILES /usr/share/common-licenses/GPL-2
        DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME bg_BG-GPL-2.txt)
