# The data files and the glyph test's segment table are generated and
# committed: regenerating them must give the same bytes.
add_test(NAME datos.regenerados COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/datos.sh ${PROJECT_SOURCE_DIR})
# The SVG, drawn by the desktop's renderer (librsvg), shows what the PNGs show.
# The renderer is the desktop's, not the build's, so the package build, which
# runs the unit tests only, does not run this.
if(CALCULADORA_TESTS STREQUAL all)
  add_test(NAME datos.icono_svg COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/icono_svg.py
    ${PROJECT_SOURCE_DIR})
endif()
