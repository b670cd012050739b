# The gallery run headless with scripts of clicks, drags and keys pushed
# through SDL's event queue: the Valor lines and layouts it prints are
# compared with a list, its screenshots with each other, and its last layout
# is compiled into a program of its own. Its run in a real window is an
# end-to-end test (e2e.cmake).
foreach(caso clics cierre editor)
  add_test(NAME galeria_${caso}
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/galeria/prueba.sh $<TARGET_FILE:galeria>
            ${CMAKE_CURRENT_SOURCE_DIR}/galeria/${caso}.guion
            ${CMAKE_CURRENT_SOURCE_DIR}/galeria/${caso}.esperado)
endforeach()
add_test(NAME galeria_vivo
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/galeria/vivo.sh $<TARGET_FILE:galeria>
          ${CMAKE_CURRENT_SOURCE_DIR}/galeria/vivo.guion)

# A program of this tree's own making: its compiler, its flags for this
# build type (the sanitizers where the preset has them), the
# toolkit and graphics objects, SDL and Xlib.
string(TOUPPER "${CMAKE_BUILD_TYPE}" galeria_tipo)
get_property(galeria_opciones DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY COMPILE_OPTIONS)
string(JOIN " " galeria_compilar_con ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${galeria_tipo}}
  ${CMAKE_CXX17_STANDARD_COMPILE_OPTION} ${galeria_opciones} ${SDL_CFLAGS}
  -I${PROJECT_SOURCE_DIR}/graphics -I${PROJECT_SOURCE_DIR}/widgets)
string(JOIN " " galeria_enlazar_con ${CMAKE_EXE_LINKER_FLAGS} ${SDL_LINK_LIBRARIES}
  ${X11_LINK_LIBRARIES})
set(galeria_compilar ${CMAKE_CURRENT_BINARY_DIR}/galeria_compilar.sh)
file(GENERATE OUTPUT ${galeria_compilar} CONTENT "#!/bin/sh
# galeria_compilar.sh SOURCE PROGRAM, as this tree builds its programs.
exec ${CMAKE_CXX_COMPILER} ${galeria_compilar_con} \"$1\" \\
  $<JOIN:$<TARGET_OBJECTS:unit_objetos> $<TARGET_OBJECTS:unit_lienzo> $<TARGET_OBJECTS:galeria_globales>, > \\
  ${galeria_enlazar_con} -o \"$2\"
")
add_test(NAME galeria_codigo
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/galeria/codigo.sh $<TARGET_FILE:galeria>
          ${CMAKE_CURRENT_SOURCE_DIR}/galeria/editor.guion ${galeria_compilar}
          /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

set_tests_properties(galeria_clics galeria_cierre galeria_editor galeria_vivo galeria_codigo
  PROPERTIES TIMEOUT 120 LABELS galeria ENVIRONMENT "${calc_entorno}")
