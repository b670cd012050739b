# The data files and the glyph test's segment table are generated and
# committed: regenerating them must give the same bytes.
add_test(NAME datos.regenerados COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/datos.sh ${PROJECT_SOURCE_DIR})
