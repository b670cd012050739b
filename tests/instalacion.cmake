# Installing as a desktop program, and the .deb, checked from the installed
# files: see instalacion.sh.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(instalacion_arquitecturas i386 i386)
else()
  set(instalacion_arquitecturas x86-64 amd64)
endif()
add_test(NAME instalacion
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/instalacion.sh ${CMAKE_BINARY_DIR}
          $<TARGET_FILE:e2e_comparar> ${instalacion_arquitecturas} ${CMAKE_CURRENT_BINARY_DIR}/e2e-fallos)
set_tests_properties(instalacion PROPERTIES TIMEOUT 120 LABELS e2e)
