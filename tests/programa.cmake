# The real program's failed starts: exit status and message of each.
add_test(NAME programa.arranques_fallidos
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/programa.sh $<TARGET_FILE:calculadora> ${PROJECT_SOURCE_DIR}/data)
set_tests_properties(programa.arranques_fallidos PROPERTIES TIMEOUT 120)
