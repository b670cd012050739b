# The widget gallery: every class of the toolkit in one window, built by both
# presets and never installed. It has no unit main, so it carries its own
# copy of the display globals.
add_executable(galeria galeria/galeria.cpp galeria/galeria_globals.cpp)
target_link_libraries(galeria PRIVATE unit_lienzo unit_objetos)
