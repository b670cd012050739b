# The real program on empty, cut, corrupt and misplaced data files.
add_test(NAME programa.bad_files
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/archivos_malos.sh $<TARGET_FILE:calculadora>
          ${PROJECT_SOURCE_DIR}/data)
set_tests_properties(programa.bad_files PROPERTIES TIMEOUT 120)
