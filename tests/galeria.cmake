# The gallery run headless with a script of clicks and keys pushed through
# SDL's event queue; the Valor lines it prints are compared with a list.
if(TARGET galeria)
  foreach(caso clics cierre)
    add_test(NAME galeria_${caso}
      COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/galeria/prueba.sh $<TARGET_FILE:galeria>
              ${CMAKE_CURRENT_SOURCE_DIR}/galeria/${caso}.guion
              ${CMAKE_CURRENT_SOURCE_DIR}/galeria/${caso}.esperado)
    set_tests_properties(galeria_${caso} PROPERTIES TIMEOUT 60
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endforeach()
endif()
