# The Debian package built, installed on this machine and removed again
# (instalacion_paquete.sh, label paquete, one at a time: it builds the whole
# package and takes the machine's package manager).
# The package is built with Debian's flags, so one test in each of the two
# plain trees is enough; the sanitizer trees leave it out.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  string(REPLACE x86-64 amd64 paquete_arquitectura ${calc_arquitectura})
  add_test(NAME instalacion.paquete
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/instalacion_paquete.sh ${PROJECT_SOURCE_DIR}
            ${PROJECT_VERSION} $<TARGET_FILE:e2e_comparar> ${calc_arquitectura}
            ${paquete_arquitectura} ${CMAKE_CURRENT_BINARY_DIR}/e2e-fallos)
  set_tests_properties(instalacion.paquete PROPERTIES TIMEOUT 1800 LABELS paquete RUN_SERIAL TRUE)
endif()
