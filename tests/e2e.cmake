# End-to-end: the real program in an X server of its own (Xvfb), worked with
# real pointer and key events (xdotool) and read back from screenshots of its
# window, which e2e_comparar compares with the frame it draws itself. It
# links the units for the keypad table only, which it prints for the scripts.
add_executable(e2e_comparar ${CMAKE_CURRENT_SOURCE_DIR}/e2e/comparar.cpp)
target_link_libraries(e2e_comparar PRIVATE calc_units)

foreach(guion comparacion raton teclado teclados finales escritorio sesion escala portapapeles
    accesibilidad orca vecinos rafaga metodos)
  add_test(NAME e2e.${guion}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${guion}.sh
            $<TARGET_FILE:calculadora> ${PROJECT_SOURCE_DIR}/data $<TARGET_FILE:e2e_comparar>
            ${calc_arquitectura} ${CMAKE_CURRENT_BINARY_DIR}/e2e-fallos)
  set_tests_properties(e2e.${guion} PROPERTIES TIMEOUT 120 LABELS e2e)
endforeach()
# Ten thousand clicks and a flood of requests, slow under the sanitizers.
set_tests_properties(e2e.portapapeles PROPERTIES TIMEOUT 300)
# Nine hundred bad calls, floods, buses that wait out their 5 s.
set_tests_properties(e2e.vecinos PROPERTIES TIMEOUT 300)

# Under a real Wayland compositor, sway, with Xwayland and without: sway
# refuses root, so the script runs it as a user it makes and removes, which
# only root can do (77 when not root).
add_test(NAME e2e.wayland
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/wayland.sh
          $<TARGET_FILE:calculadora> ${PROJECT_SOURCE_DIR}/data $<TARGET_FILE:e2e_comparar>
          ${calc_arquitectura} ${CMAKE_CURRENT_BINARY_DIR}/e2e-fallos)
set_tests_properties(e2e.wayland PROPERTIES TIMEOUT 120 LABELS e2e SKIP_RETURN_CODE 77)
calc_necesita(sway sway)
calc_necesita(swaymsg sway)
calc_necesita(Xwayland xwayland)
calc_necesita(grim grim)
calc_necesita(wl-copy wl-clipboard)
calc_necesita(wl-paste wl-clipboard)
calc_necesita(wtype wtype)

# The gallery's editing (galeria.cmake) once more in a real window.
add_test(NAME galeria_ventana
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/galeria/ventana.sh $<TARGET_FILE:galeria>
          ${PROJECT_SOURCE_DIR}/data $<TARGET_FILE:e2e_comparar> ${calc_arquitectura})
# Without OpenGL, as the calculator starts: Mesa's LLVM registers its code
# through a malloc that ASan's slow unwinder then waits on, for ever.
set_tests_properties(galeria_ventana PROPERTIES TIMEOUT 120 LABELS "galeria;e2e"
  ENVIRONMENT "SDL_RENDER_DRIVER=software;SDL_FRAMEBUFFER_ACCELERATION=0")
