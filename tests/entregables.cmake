# The i386 build's relocatable objects, at their fixed paths, each holding its unit.
if(calc_arquitectura STREQUAL i386)
  set(check_object [=[file -b "$1" | grep -q '^ELF 32-bit LSB relocatable, Intel 80386' && nm -C "$1" | grep -q " T $2"]=])
  add_test(NAME entregables.main_o COMMAND sh -c "${check_object}" sh ${CMAKE_BINARY_DIR}/main.o "main$")
  add_test(NAME entregables.lienzo_o COMMAND sh -c "${check_object}" sh ${CMAKE_BINARY_DIR}/lienzo.o "init(int, int)")
endif()
