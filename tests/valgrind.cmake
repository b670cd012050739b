# valgrind's memcheck over a scripted session (tests/valgrind.cpp): no invalid
# read or write, no use of uninitialised values, and no memory lost by the
# project's own code. Only in the plain x86-64 tree: the sanitizer trees
# check the same with their own runtime, which valgrind cannot run under.
# Labelled valgrind, so that `ctest -LE valgrind` leaves it out.
if(calc_arquitectura STREQUAL x86-64 AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  calc_necesita(valgrind valgrind)
  add_executable(valgrind_sesion ${CMAKE_CURRENT_SOURCE_DIR}/valgrind.cpp)
  target_link_libraries(valgrind_sesion PRIVATE calc_units)
  add_test(NAME valgrind.memcheck
    COMMAND ${CALC_valgrind} --tool=memcheck --error-exitcode=99 --leak-check=full
            --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect
            --num-callers=30
            $<TARGET_FILE:valgrind_sesion>)
  set_tests_properties(valgrind.memcheck PROPERTIES LABELS valgrind TIMEOUT 300
    ENVIRONMENT "${calc_entorno}")
endif()
