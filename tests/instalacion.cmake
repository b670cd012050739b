# Installing as a desktop program (instalacion.sh: cmake --install into a
# scratch root) and the Debian package built, installed on this machine and
# removed again (instalacion_paquete.sh, label paquete, one at a time: it
# builds the whole package and takes the machine's package manager).
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(instalacion_arquitectura i386)
  set(paquete_arquitectura i386)
else()
  set(instalacion_arquitectura x86-64)
  set(paquete_arquitectura amd64)
endif()
add_test(NAME instalacion
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/instalacion.sh ${CMAKE_BINARY_DIR}
          $<TARGET_FILE:e2e_comparar> ${instalacion_arquitectura} ${CMAKE_CURRENT_BINARY_DIR}/e2e-fallos)
set_tests_properties(instalacion PROPERTIES TIMEOUT 120 LABELS e2e)

# The package is built with Debian's flags, so one test in each of the two
# plain trees is enough; the sanitizer trees leave it out.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  add_test(NAME instalacion.paquete
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/instalacion_paquete.sh ${PROJECT_SOURCE_DIR}
            ${PROJECT_VERSION} $<TARGET_FILE:e2e_comparar> ${instalacion_arquitectura}
            ${paquete_arquitectura} ${CMAKE_CURRENT_BINARY_DIR}/e2e-fallos)
  set_tests_properties(instalacion.paquete PROPERTIES TIMEOUT 1800 LABELS paquete RUN_SERIAL TRUE)
endif()
