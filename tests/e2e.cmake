# End-to-end: the real program in an X server of its own (Xvfb), worked with
# real pointer and key events (xdotool) and read back from screenshots of its
# window, which e2e_comparar compares with the frame it draws itself.
add_executable(e2e_comparar ${CMAKE_CURRENT_SOURCE_DIR}/e2e/comparar.cpp)
target_link_libraries(e2e_comparar PRIVATE PkgConfig::SDL)

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(e2e_arquitectura i386)
else()
  set(e2e_arquitectura x86-64)
endif()

foreach(guion comparacion raton teclado finales escritorio escala portapapeles)
  add_test(NAME e2e.${guion}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${guion}.sh
            $<TARGET_FILE:calculadora> ${PROJECT_SOURCE_DIR}/data $<TARGET_FILE:e2e_comparar>
            ${e2e_arquitectura} ${CMAKE_CURRENT_BINARY_DIR}/e2e-fallos)
  set_tests_properties(e2e.${guion} PROPERTIES TIMEOUT 120 LABELS e2e)
endforeach()
