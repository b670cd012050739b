# The serial module's tests watch and break its terminal setup steps, and
# check that the unit is linked under plain C names.
target_link_libraries(prueba_port PRIVATE unit_port)
target_link_options(prueba_port PRIVATE -Wl,--wrap=tcflush -Wl,--wrap=tcsetattr)

set(port_symbols MODEMDEVICE MiBAUDIOS fdrs232 newtermios IniRs232 PrintSerial CloseRs232 DelayMs)
add_test(NAME port.nombres_planos
  COMMAND sh -c "for s in \"$@\"; do ${CMAKE_NM} -g --defined-only \"$0\" | grep -Eq \" [BDT] $s\$\" || { echo \"not linked as $s\"; exit 1; }; done"
          $<TARGET_OBJECTS:unit_port> ${port_symbols})
