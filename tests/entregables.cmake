# The i386 build's relocatable objects, at their fixed paths.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  foreach(object main lienzo)
    add_test(NAME entregables.${object}_o
      COMMAND sh -c "file -b \"$1\" | grep -q '^ELF 32-bit LSB relocatable, Intel 80386' && nm \"$1\" | grep -q \"$2\""
              sh ${CMAKE_BINARY_DIR}/${object}.o $<IF:$<STREQUAL:${object},main>, T main, T init>)
  endforeach()
endif()
