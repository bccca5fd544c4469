# What the programs bring to a Linux system beside themselves: for each program a man page and bash,
# zsh and fish completions, which the program prints from its command table at build time (so they
# say what its --help says), and the systemd user units of tovrin-widgets. The build lays them out
# under share/ of the build tree as they are installed.
find_program(TOVRIN_GZIP gzip REQUIRED)
set(TOVRIN_SHARE_DIR ${CMAKE_BINARY_DIR}/share)

# The man page and completions of the program `target`, built and installed (component Tools).
function(tovrin_program_documents target)
  set(man ${TOVRIN_SHARE_DIR}/man/man1/${target}.1.gz)
  set(bash ${TOVRIN_SHARE_DIR}/bash-completion/completions/${target})
  set(zsh ${TOVRIN_SHARE_DIR}/zsh/vendor-completions/_${target})
  set(fish ${TOVRIN_SHARE_DIR}/fish/vendor_completions.d/${target}.fish)
  set(script ${PROJECT_SOURCE_DIR}/cmake/program_documents.cmake)
  add_custom_command(OUTPUT ${man} ${bash} ${zsh} ${fish}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DGZIP=${TOVRIN_GZIP}
      -DMAN=${man} -DBASH=${bash} -DZSH=${zsh} -DFISH=${fish}
      -DLSAN_SUPPRESSIONS=${PROJECT_SOURCE_DIR}/cmake/lsan-suppressions.txt -P ${script}
    DEPENDS ${target} ${script}
    COMMENT "Writing the man page and completions of ${target}"
    VERBATIM)
  add_custom_target(${target}_documents ALL DEPENDS ${man} ${bash} ${zsh} ${fish})
  install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Tools)
  install(FILES ${bash} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
    COMPONENT Tools)
  install(FILES ${zsh} DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions COMPONENT Tools)
  install(FILES ${fish} DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d
    COMPONENT Tools)
endfunction()

tovrin_program_documents(tovrin)
tovrin_program_documents(tovrin-widgets)

# The user units and the desktop entry of the tovrinmc:// handler
# (<application identifier>.desktop, in share/applications) name the installed program by its
# absolute path, so they are written when they are installed, for the prefix of that install (`cmake --install --prefix P`, or /usr for a
# package, which CPack stages under DESTDIR): each prefix gets its own copy in the build tree, so
# that installs into two prefixes at once do not mix.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  set(bindir "${CMAKE_INSTALL_BINDIR}")
else()
  set(bindir "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}")
endif()
install(CODE "
  set(TOVRIN_INSTALLED_BINDIR \"${bindir}\")
  string(MD5 prefix_key \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(written \"${CMAKE_BINARY_DIR}/installed-units/\${prefix_key}\")
  foreach(unit tovrin-widgets-desktop.service tovrin-widgets-watch@.service)
    configure_file(\"${PROJECT_SOURCE_DIR}/programs/tovrin-widgets/systemd/\${unit}.in\"
      \"\${written}/\${unit}\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/lib/systemd/user\" TYPE FILE
      FILES \"\${written}/\${unit}\")
  endforeach()
  set(TOVRIN_HANDLER_PROGRAM \"\${TOVRIN_INSTALLED_BINDIR}/tovrin-widgets\")
  configure_file(\"${PROJECT_SOURCE_DIR}/programs/tovrin-widgets/applications/link_handler.desktop.in\"
    \"\${written}/${TOVRIN_APP_IDENTIFIER}.desktop\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
    TYPE FILE FILES \"\${written}/${TOVRIN_APP_IDENTIFIER}.desktop\")"
  COMPONENT Tools)
