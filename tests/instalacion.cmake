# Installing as a desktop program (instalacion.sh: cmake --install into a
# scratch root, then the installed command started under Xvfb).
add_test(NAME instalacion
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/instalacion.sh ${CMAKE_BINARY_DIR}
          $<TARGET_FILE:e2e_comparar> ${calc_arquitectura} ${CMAKE_CURRENT_BINARY_DIR}/e2e-fallos)
set_tests_properties(instalacion PROPERTIES TIMEOUT 120 LABELS e2e)
