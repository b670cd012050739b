# The real program's failed starts: exit status and message of each.
add_test(NAME programa.failed_starts
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/programa.sh $<TARGET_FILE:calculadora> ${PROJECT_SOURCE_DIR}/data)
set_tests_properties(programa.failed_starts PROPERTIES TIMEOUT 120)
