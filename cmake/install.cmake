# Installing as a desktop program: the `calculadora` command on the PATH is a
# launcher that starts the real program, kept out of the PATH, in the
# directory of its picture and font (it reads both from its working
# directory); beside them a desktop entry, icons, the AppStream metainfo and
# a manual page. The gallery and the tests are not installed. The Debian
# package (debian/) installs the same tree under /usr.
include(GNUInstallDirs)

set(calc_desktop ${PROJECT_SOURCE_DIR}/desktop)
set(calc_datos ${CMAKE_INSTALL_DATADIR}/calculadora)
set(calc_programa ${CMAKE_INSTALL_LIBEXECDIR}/calculadora)

install(TARGETS calculadora RUNTIME DESTINATION ${calc_programa})
install(FILES ${PROJECT_SOURCE_DIR}/data/caltrq.png ${PROJECT_SOURCE_DIR}/data/fontlcd.ttf
  DESTINATION ${calc_datos})

# The launcher reaches the rest by paths relative to itself.
file(RELATIVE_PATH lanzador_a_datos ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/calculadora)
file(RELATIVE_PATH lanzador_a_programa ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_LIBEXECDIR}/calculadora/calculadora)
configure_file(${calc_desktop}/calculadora.in ${CMAKE_BINARY_DIR}/desktop/calculadora @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/desktop/calculadora DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${calc_desktop}/calculadora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${calc_desktop}/org.calculadora.Calculadora.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icon: the drawing, and the sizes tools/make_icons.py makes of it.
set(calc_iconos ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${calc_desktop}/calculadora.svg DESTINATION ${calc_iconos}/scalable/apps)
foreach(lado 16 22 24 32 48 64 128 256 512)
  install(FILES ${calc_desktop}/calculadora-${lado}.png
    DESTINATION ${calc_iconos}/${lado}x${lado}/apps RENAME calculadora.png)
endforeach()

# The manual page names the data directory of the prefix installed to, which
# `cmake --install --prefix` chooses only at install time.
install(CODE "
  set(datos_instalados \"\${CMAKE_INSTALL_PREFIX}/${calc_datos}\")
  if(IS_ABSOLUTE \"${calc_datos}\")
    set(datos_instalados \"${calc_datos}\")
  endif()
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  configure_file(\"${calc_desktop}/calculadora.1.in\" \"${CMAKE_BINARY_DIR}/desktop/calculadora.1\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1\" TYPE FILE
       FILES \"${CMAKE_BINARY_DIR}/desktop/calculadora.1\")
")

