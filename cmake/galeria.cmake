# The widget gallery and layout editor: every class of the toolkit in one
# window, built by every preset and never installed. It has no unit main, so
# it defines the display globals in an object of its own (from the file the
# unit main includes too), which the test compiling its printed layout links.
add_library(galeria_globales OBJECT galeria/galeria_globals.cpp)
target_link_libraries(galeria_globales PRIVATE unit_lienzo)
add_executable(galeria galeria/galeria.cpp)
target_link_libraries(galeria PRIVATE galeria_globales unit_lienzo unit_objetos)
