add_test(NAME programa.failed_starts
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/programa.sh $<TARGET_FILE:calculadora> ${PROJECT_SOURCE_DIR}/data)
